#pragma once
// The "Export" tab: the current word set written out through a template
// the learner types, in units, into an editable result that can be saved
// or printed; or saved, its words and meanings, as a CSV or kvtml list
// that other trainers read. The text of the words comes from uExport.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QToolButton;

namespace lex {

class TDataSet;
class TDesktop;
class TWord_DM;

// The save dialog's file types.
inline constexpr char kExportFileFilter[] = "Text File (*.txt);;Word List (*.wdl);;HTML File (*.htm);;Any File (*)";
inline constexpr char kCsvFileFilter[] = "CSV File (*.csv);;Any File (*)";
inline constexpr char kKvtmlFileFilter[] = "KDE Vocabulary File (*.kvtml);;Any File (*)";

// What the page needs of the main window. Empty dialogs fall back to the
// standard ones; an empty showError to a message box.
struct TExportContext {
    TWord_DM *dm = nullptr;
    TDesktop *desktop = nullptr;                     // message boxes and the save dialog
    std::function<void(bool)> setBusy;               // the main window's busy mark
    std::function<QString()> orderClause;            // the current set's order clause
    std::function<bool(QPrinter &)> choosePrinter;   // false when cancelled
    // The current set's name, the title of a list saved as kvtml; empty,
    // or none, for the file's name.
    std::function<QString()> setName;
};

// Monospace families that are fixed pitch where they are installed, tried
// in this order after the system's fixed font.
QStringList FixedPitchFamilies();

// The first candidate that the font system draws with one width for every
// character; the first candidate when none is, a default font for none.
QFont FirstFixedPitchFont(const QList<QFont> &candidates);

// A fixed-pitch font on any machine, so exported and printed columns line
// up: the preferred font when it is fixed pitch, else the first of
// FixedPitchFamilies that is, in the preferred font's size. Without a
// preference, the system's fixed font is preferred (which some systems
// resolve to a font that is not fixed pitch).
QFont FixedPitchFont(const QFont &preferred);
QFont FixedPitchFont();

// Prints the lines as the lines of a text document in the font, page after
// page. Returns false when the printer could not be written.
bool PrintLines(const QStringList &lines, QPrinter &printer, const QFont &font);

class TExportPage : public QWidget {
    Q_OBJECT
public:
    explicit TExportPage(TExportContext context, QWidget *parent = nullptr);

    QLabel *ExportPattern_Label = nullptr;
    QPlainTextEdit *ExportPattern_Memo = nullptr;
    QLabel *ExportCountPerUnit_Label = nullptr;
    QComboBox *ExportCountPerUnit_Cbo = nullptr;
    QToolButton *Export_Btn = nullptr;
    QToolButton *StopExport_Btn = nullptr;
    QToolButton *Save_Btn = nullptr;
    QToolButton *Print_Btn = nullptr;
    // The set's words and meanings as a list for other trainers.
    QPushButton *ExportCsv_Btn = nullptr;
    QPushButton *ExportKvtml_Btn = nullptr;
    QLabel *OutPourtCounter_Lab = nullptr;
    QLabel *ExportResult_Label = nullptr;
    QPlainTextEdit *Export_Memo = nullptr;

    bool isExporting() const { return m_running; }

public slots:
    void Export_BtnClick();
    void StopExport_BtnClick();
    void Save_BtnClick();
    void Print_BtnClick();
    void ExportCsv_BtnClick();
    void ExportKvtml_BtnClick();

signals:
    // After each exported word, before pending events run.
    void wordCounted(int count);

private:
    enum class TListFile { Csv, Kvtml };

    void buildControls();
    void setRunning(bool running);
    // The current set, else the search results, made the source of the
    // bound controls; null, with the set the source again, when neither
    // is open.
    TDataSet *openSource();
    // The set's words written as a list, to a file the learner chooses.
    void saveList(TListFile kind);
    void showError(const QString &message);
    void showProgress(int count, int total);

    TExportContext m_context;
    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace lex
