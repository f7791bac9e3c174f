#pragma once
// The notice of the first starts. At the very first start it asks which
// language the meanings of words are shown in and offers to continue where
// the learner left off; while there is no folder of recorded
// pronunciations it tells where recordings go, and that speech says the
// words meanwhile.

#include "language/uTexts.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace lex {

class TWordAudio_Frm : public QDialog {
    Q_OBJECT
public:
    struct Parts {
        bool audioMissing = true; // the part on recordings
        bool firstStart = false;  // the questions of the first start
        bool localDefinitions = false; // the meanings' language chosen at first
        bool continueWhereLeftOff = false;
    };
    // language: the interface language, for the help page; texts: its texts.
    TWordAudio_Frm(const QString &programFolder, const QString &language, const TTexts &texts, const Parts &parts,
                   QWidget *parent = nullptr);
    // The help section on recordings that the link opens.
    QUrl linkAddress() const;
    // The answers of the first start.
    bool localDefinitions() const;
    bool continueWhereLeftOff() const;

private:
    QString m_link;
    QRadioButton *m_chinese = nullptr;
    QCheckBox *m_continue = nullptr;
};

} // namespace lex
