#pragma once
// A fresh installation in a temporary folder: the files that ship beside
// the program and a copy of the word database this build made. Nothing of
// an earlier run is there.

#include "settings/uIniFile.h"
#include "data/uSqlite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace lex::test {

class FreshInstall {
public:
    FreshInstall()
    {
        const QString dist = QStringLiteral(LEX_DIST_DIR);
        QDirIterator it(dist, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = path(QDir(dist).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(file, target))
                ADD_FAILURE() << "cannot copy " << file.toStdString();
        }
        if (!QFile::copy(QStringLiteral(LEX_WORD_DATABASE), database()))
            ADD_FAILURE() << "the word database of this build is missing: " LEX_WORD_DATABASE;
        // A copy keeps the source's permissions; the learner's files are writable.
        QFile(database()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString programFile() const { return path(QStringLiteral("Lexomancer")); }
    QString database() const { return path(QStringLiteral("Lexomancer.dll")); }
    QString settingsFile() const { return path(QStringLiteral("Lexomancer.Ini")); }

    // The settings of a learner who last studied the whole database in
    // alphabetical order and stopped at this word.
    bool stoppedLastTimeAt(const QString &word) const
    {
        TIniFile ini;
        if (!ini.load(settingsFile()))
            return false;
        ini.writeString("Run", "LastWordSetCondition", " 1 = 1  and Word <> '' order by word ");
        ini.writeString("Run", "LastWord", word);
        ini.writeString("Run", "SelectType", "0");
        return ini.save(settingsFile());
    }

    // One value read straight from the database file.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const
    {
        SqliteDb db;
        db.open(database(), SqliteDb::Mode::ReadOnly);
        Statement st = db.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        return st.step() ? st.columnValue(0) : QVariant();
    }
    QVariant field(const QString &word, const QString &name) const
    {
        return scalar(QStringLiteral("select %1 from Words where Word = ?").arg(name), {word});
    }

private:
    QTemporaryDir m_dir;
};

} // namespace lex::test
