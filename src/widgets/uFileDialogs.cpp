/*
 * Open and save dialogs that list files by name only. KeepFilesClosed moves a dialog onto the
 * toolkit's own widget and gives it an icon provider that reads only names and folder status.
 * choose builds every dialog that the two Choose functions show on top of it. LearnersFolder picks
 * the folder a save is offered in first.
 */
#include "widgets/uFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QDir>
#include <QStandardPaths>
#include <QStyle>

namespace lex {

namespace {

// Icons and type names from the name alone.
class TPlainIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override
    {
        return QApplication::style()->standardIcon(type == Folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo &info) const override
    {
        return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        // The type column comes from the suffix alone: "notes.csv" gives "CSV File", and a name
        // with no suffix gives "File".
        return info.suffix().isEmpty() ? QStringLiteral("File") : info.suffix().toUpper() + QStringLiteral(" File");
    }
};

QString choose(QWidget *parent, const QString &title, const QString &startIn, const QString &filter, bool save)
{
    QFileDialog dialog(parent, title, startIn, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving allows a name not yet on disk; opening accepts only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    KeepFilesClosed(dialog);
    // An accepted dialog with no file selected is treated the same as a cancelled one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void KeepFilesClosed(QFileDialog &dialog)
{
    // The desktop's own dialog may look into files; ours looks at names.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *icons = new TPlainIcons;
    dialog.setIconProvider(icons);
    // The dialog does not take ownership of its icon provider, so the provider is deleted when the
    // dialog is destroyed.
    QObject::connect(&dialog, &QObject::destroyed, [icons] { delete icons; });
}

QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &startIn, const QString &filter)
{
    return choose(parent, title, startIn, filter, true);
}

QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &startIn, const QString &filter)
{
    return choose(parent, title, startIn, filter, false);
}

QString LearnersFolder()
{
    // A documents folder that is not there would be offered as a file name.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists()
               ? documents
               : QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

} // namespace lex
