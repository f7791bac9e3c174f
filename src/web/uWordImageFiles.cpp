/*
 * Maps a word and a slot number to one JPEG file under the image directory and keeps those files:
 * naming them, finding a free slot, copying, encoding, deleting and swapping them. Every path goes
 * through WordImagePath, which returns an empty string for an unsafe word or a slot outside 1 to
 * SlotCount, so each writer stops before touching the disk.
 */
#include "web/uWordImageFiles.h"

#include "web/uSlotLayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace lex {

namespace {

bool makeFolderOf(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

bool IsSafeImageWord(const QString &word)
{
    if (word.isEmpty() || word.startsWith(QLatin1Char('.')) || word.contains(QLatin1String("..")))
        return false;
    // Control characters (code below 32) are refused along with the separators, so a word can only
    // name a file inside its letter folder.
    for (const QChar c : word)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

QString ResolveImageDirectory(QString &setting, const QString &programFolder)
{
    const auto withSlash = [](QString folder) {
        folder = QDir::fromNativeSeparators(folder);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return folder;
    };
    // A blank setting, or one that names no existing folder, falls back to the default. For
    // example, programFolder "/opt/lex" gives "/opt/lex/WordImage/", and the setting receives the
    // native form of that path.
    if (!setting.trimmed().isEmpty() && QFileInfo(setting).isDir())
        return withSlash(setting);
    const QString folder = withSlash(QDir(programFolder).filePath(QStringLiteral("WordImage")));
    setting = QDir::toNativeSeparators(folder);
    return folder;
}

QString WordImagePath(const QString &imageDirectory, const QString &word, int slot)
{
    if (!IsSafeImageWord(word) || slot < 1 || slot > SlotCount)
        return {};
    // For example, directory "/data/WordImage/", word "Apple" and slot 2 give
    // "/data/WordImage/a/Apple_2.jpg"; the folder letter is lower-cased and the file name keeps
    // the word's case.
    return imageDirectory + word.left(1).toLower() + QLatin1Char('/') + word + QLatin1Char('_') +
           QString::number(slot) + QLatin1String(".jpg");
}

int FreeSlotFile(const QString &imageDirectory, const QString &word)
{
    if (!IsSafeImageWord(word))
        return 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!QFileInfo::exists(WordImagePath(imageDirectory, word, slot)))
            return slot;
    // When every slot has a file, the last slot is returned, so a new picture replaces that file.
    return SlotCount;
}

bool CopyJpegToSlot(const QString &imageDirectory, const QString &word, int slot, const QString &source)
{
    const QString target = WordImagePath(imageDirectory, word, slot);
    if (target.isEmpty())
        return false;
    makeFolderOf(target);
    if (QFileInfo(source).suffix().toLower() != QLatin1String("jpg"))
        return false;
    // Removing the target and then copying would delete a source that is the target itself, so
    // that case reports success straight away.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    // QFile::copy does not overwrite an existing file, so the old slot file is removed first.
    QFile::remove(target);
    return QFile::copy(source, target);
}

bool StoreImageInSlot(const QString &imageDirectory, const QString &word, int slot, const QImage &picture)
{
    const QString target = WordImagePath(imageDirectory, word, slot);
    if (target.isEmpty() || picture.isNull())
        return false;
    makeFolderOf(target);
    // JPEG keeps no transparency, so the picture is drawn over a white RGB32 canvas; 90 is the
    // JPEG quality.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    return flat.save(target, "JPG", 90);
}

void DeleteSlotFile(const QString &imageDirectory, const QString &word, int slot)
{
    const QString path = WordImagePath(imageDirectory, word, slot);
    if (!path.isEmpty())
        QFile::remove(path);
}

void SwapSlotFiles(const QString &imageDirectory, const QString &word, int a, int b)
{
    const QString pathA = WordImagePath(imageDirectory, word, a);
    const QString pathB = WordImagePath(imageDirectory, word, b);
    if (pathA.isEmpty() || pathB.isEmpty() || pathA == pathB)
        return;
    const QString temporary = QFileInfo(pathA).absolutePath() + QLatin1String("/Rename") +
                              QString::number(QDateTime::currentMSecsSinceEpoch());
    const auto move = [](const QString &from, const QString &to) {
        if (QFile::exists(from))
            QFile::rename(from, to);
    };
    // The three moves are A to temporary, B to A, then temporary to B; when only A exists it
    // simply becomes B.
    move(pathA, temporary);
    move(pathB, pathA);
    move(temporary, pathB);
}

} // namespace lex
