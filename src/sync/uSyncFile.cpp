/*
 * Reads and writes one device's sync file. ReadDeviceFile checks the header and then every entry
 * in rising seq; on any problem it returns an empty log with a reason naming the file.
 * AppendToDeviceFile refuses to extend a file that does not read that way, then writes the old
 * bytes plus the new lines through WriteWholeFile.
 */
#include "sync/uSyncFile.h"

#include "data/uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lex::sync {

QString SyncFileName(const QString &device) { return device + QStringLiteral(".lexsync"); }

TReadResult ReadDeviceFile(const QString &path)
{
    TReadResult r;
    const QString name = QFileInfo(path).fileName();
    auto skip = [&](const QString &why) {
        r.problem = QStringLiteral("%1: %2").arg(name, why);
        r.log = TDeviceLog(); // nothing of a skipped file is taken
        return r;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return skip(file.errorString());
    const QByteArray bytes = file.readAll();
    // A last line without its line break counts as cut off. An empty file passes here and fails
    // below as not a sync file.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return skip(QStringLiteral("the last line is cut off"));
    // The whole file is turned into text once; lines are views of it.
    const QString text = QString::fromUtf8(bytes);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    const auto header = lines.isEmpty() ? std::nullopt : ParseHeader(lines[0].toString());
    if (!header)
        return skip(QStringLiteral("not a sync file"));
    if (header->version > kFormatVersion) {
        r.newerFormat = true;
        return skip(QStringLiteral("written by a newer Lexomancer (format %1)").arg(header->version));
    }
    // The header's device must match the file name: a header naming device A inside B.lexsync
    // refuses the file.
    if (SyncFileName(header->device) != name)
        return skip(QStringLiteral("the file of another device (%1)").arg(header->device));
    r.log.header = *header;
    r.log.entries.reserve(lines.size());
    qint64 last = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splitting leaves one empty view after the final line break. An empty line anywhere else
        // fails as damaged.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break; // after the last line break
        auto entry = ParseEntry(lines[i]);
        if (!entry)
            return skip(QStringLiteral("line %1 is damaged").arg(i + 1));
        if (entry->seq <= last)
            return skip(QStringLiteral("line %1 is out of order").arg(i + 1));
        last = entry->seq;
        r.log.entries.append(std::move(*entry));
    }
    r.ok = true;
    return r;
}

bool AppendToDeviceFile(const QString &folder, const THeader &header, const QList<TEntry> &entries,
                        QString *error)
{
    const QString path = QDir(folder).filePath(SyncFileName(header.device));
    QByteArray bytes;
    if (QFile::exists(path)) {
        const TReadResult old = ReadDeviceFile(path);
        if (!old.ok) {
            if (error)
                *error = old.problem;
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        bytes = file.readAll();
        // With a last seq of 7, new entries starting at 7 are refused and those starting at 8 are
        // accepted. A file with no entries counts as last 0.
        const qint64 last = old.log.entries.isEmpty() ? 0 : old.log.entries.last().seq;
        if (!entries.isEmpty() && entries.first().seq <= last) {
            if (error)
                *error = QStringLiteral("%1: entries from %2 are there already").arg(path).arg(entries.first().seq);
            return false;
        }
    } else {
        // A new file starts with its header; an existing one keeps its bytes as read.
        bytes = HeaderLine(header).toUtf8() + '\n';
    }
    for (const TEntry &e : entries)
        bytes += EntryLine(e).toUtf8() + '\n';
    return WriteWholeFile(path, bytes, error);
}

} // namespace lex::sync
