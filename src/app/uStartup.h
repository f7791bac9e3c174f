#pragma once
// The program's objects in the order they come to life: the data module,
// the main window, then the word-set dialog, which lives until exit.

#include "widgets/uDesktop.h"
#include "app/uMain.h"
#include "app/uProgramFolder.h"
#include "app/uPronunciation.h"
#include "wordsets/uSelectWords.h"
#include "settings/uSettings.h"
#include "app/uSound.h"
#include "data/uWordDM.h"

#include <memory>

namespace lex {

class TProgram {
public:
    // sound: where sounds go; the program's own player when none is given.
    TProgram(const ProgramLocation &where, TDesktop &desktop, TSoundPlayer *sound = nullptr,
             TSpeech *speech = nullptr);
    ~TProgram();

    TWord_DM &dm() { return *m_dm; }
    TSettings &settings() { return m_settings; }
    TMain_Frm &mainForm() { return *m_main; }
    TSelectWords_Frm &selectWords();

private:
    TSettings m_settings;
    std::unique_ptr<TSoundPlayer> m_ownSound;
    std::unique_ptr<TSpeech> m_ownSpeech;
    std::unique_ptr<TWord_DM> m_dm;
    std::unique_ptr<TMain_Frm> m_main;
    std::unique_ptr<TSelectWords_Frm> m_selectWords;
};

} // namespace lex
