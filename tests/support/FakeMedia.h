#pragma once
// Sound and speech that record what they were given instead of playing it.

#include "uPronunciation.h"
#include "uSound.h"

#include <QStringList>

namespace lex::test {

class FakeSound : public TSoundPlayer {
public:
    void playFile(const QString &path) override { played << path; }
    QStringList played;
};

class FakeSpeech : public TSpeech {
public:
    void speak(const QString &text) override { said << text; }
    QStringList said;
};

} // namespace lex::test
