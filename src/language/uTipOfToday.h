#pragma once
// The tip of the day: a dialog that shows one tip at a time from the
// section [TipOfToday] of a tip file (every key of the section is one tip,
// in file order), with "Show tips at startup", Previous, Next and OK. The
// same file may hold a section [UserInterface] for the dialog's own texts,
// in the format of the window language files.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lex {

class TTipOfToday : public QDialog {
    Q_OBJECT
public:
    explicit TTipOfToday(QWidget *parent = nullptr);

    // Languages/<language>/TipOfToday.lng; read each time the tips are loaded.
    void setTipFile(const QString &path) { m_tipFile = path; }
    QString tipFile() const { return m_tipFile; }
    // Random order: Previous is hidden and every tip, the first included,
    // is picked at random, never the same one twice in a row.
    void setRandomOrder(bool on);
    bool randomOrder() const { return m_random; }
    // A number from 0 to bound - 1; by default the system's random numbers.
    void setRandomSource(std::function<int(int bound)> source) { m_randomSource = std::move(source); }

    // Reads the tip file and shows the first tip (in random order a random one).
    void loadTips();
    // Loads the tips and shows the dialog modally; the state of "Show tips
    // at startup" when it closes. The box keeps its state between showings.
    bool execute();

    QStringList tips() const { return m_tips; }
    int tipIndex() const { return m_index; } // -1 without tips
    QString currentTip() const;
    bool showAtStartUp() const;
    // The box as the learner left it last time.
    void setShowAtStartUp(bool on);

    void NextTip_BtnClick();
    void PriorTip_BtnClick();

    QLabel *Title_Lab = nullptr;
    QLabel *Tip_Lab = nullptr;
    QCheckBox *ShowAtStartUp_Chk = nullptr;
    QPushButton *PriorTip_Btn = nullptr;
    QPushButton *NextTip_Btn = nullptr;
    QPushButton *OK_Btn = nullptr;

private:
    void buildControls();
    void showTip(int index);
    int randomOtherThan(int current) const;

    QString m_tipFile;
    bool m_random = false;
    std::function<int(int)> m_randomSource;
    QStringList m_tips;
    int m_index = -1;
};

// Run at every activation of the main window, after its own work. The tip
// is offered only at the first activation after start, when the learner
// wants tips at start and either this is the fifth start or later (runTimes
// counts this start) or the audio-folder check passes. The check (which
// shows its own notice when the folder is missing) runs at the first
// activation of the first four starts only, whatever showTipAtStartUp says.
bool OfferTipAtStart(int runTimes, bool showTipAtStartUp, bool firstActivation,
                     const std::function<bool()> &audioFolderCheck);

// Tips come in random order from the third start on: runTimes as read from
// the settings, before this start is counted.
bool TipsInRandomOrder(int runTimesBeforeThisStart);

// Shows the dialog unless atStart and the learner does not want tips at
// start; showTipAtStartUp then takes the state of the dialog's check box.
void ShowTipDialog(TTipOfToday &dialog, bool &showTipAtStartUp, bool atStart);

} // namespace lex
