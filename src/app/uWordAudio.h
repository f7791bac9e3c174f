#pragma once
// The dialog shown when the folder of recorded pronunciations is missing.

#include <QDialog>

namespace lex {

class TWordAudio_Frm : public QDialog {
    Q_OBJECT
public:
    // chinese: the system is Chinese, so the link leads to the Chinese page.
    TWordAudio_Frm(const QString &programFolder, bool chinese, QWidget *parent = nullptr);
    QString linkAddress() const { return m_link; }

private:
    QString m_link;
};

} // namespace lex
