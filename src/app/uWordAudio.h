#pragma once
// The notice shown during the first starts while there is no folder of
// recorded pronunciations: where recordings go, and that speech says the
// words meanwhile.

#include <QDialog>

namespace lex {

class TWordAudio_Frm : public QDialog {
    Q_OBJECT
public:
    // language: the interface language; Chinese gets the Chinese texts and
    // help page, any other the English ones.
    TWordAudio_Frm(const QString &programFolder, const QString &language, QWidget *parent = nullptr);
    // The help section on recordings that the link opens.
    QUrl linkAddress() const;

private:
    QString m_link;
};

} // namespace lex
