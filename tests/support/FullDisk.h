#pragma once
// A disk that is full for this process: files may grow to a few bytes
// only, and a write past that fails (EFBIG) instead of ending the process.

#include <csignal>

#include <sys/resource.h>

namespace lex::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 16)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

} // namespace lex::test
