#pragma once
// Sound and speech that record what they were given instead of playing it.

#include "app/uPronunciation.h"
#include "app/uSound.h"

#include <QStringList>

#include <functional>

namespace lex::test {

class FakeSound : public TSoundPlayer {
public:
    bool playFile(const QString &path, std::function<void()>) override { played << path; return true; }
    QStringList played;
};

class FakeSpeech : public TSpeech {
public:
    void speak(const QString &text) override
    {
        said << text;
        if (onSpeak)
            onSpeak();
    }
    QStringList said;
    std::function<void()> onSpeak; // what else happens while a word is said
};

} // namespace lex::test
