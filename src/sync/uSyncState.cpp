/*
 * Merges the entries of every device into one state keyed by the lower-case word, so that the
 * result does not depend on the order or repetition of the entries. take sorts each entry by kind:
 * showings go into per-word sets keyed by origin, showings from before joining are kept once per
 * word and time, marks are kept by origin, unmarks record which origins to drop, field changes
 * keep the latest, and baselines keep the largest. takeNew only appends showings, with no
 * duplicate check. The queries combine these maps when they are read, and digest prints them in a
 * fixed sorted order so that equal states give equal text.
 */
#include "sync/uSyncState.h"

#include <QStringList>

#include <algorithm>

namespace lex::sync {

namespace {

QString keyOf(const QString &word) { return word.toLower(); }
// Joins the lower-case word and a second text with a tab. m_historyMarks uses it with the time
// text, so one word at one moment has one key.
QString fieldKey(const QString &word, const QString &field) { return keyOf(word) + QLatin1Char('\t') + field; }
const QString kLevel = QStringLiteral("LearnLevel");
const QString kCount = QStringLiteral("ShowCount");

} // namespace

// A strict order: time first, then device id as text, then seq. For example, two changes at the
// same moment from "a" and "b" resolve to "b"'s.
bool TSyncState::Change::later(const Change &o) const
{
    if (time != o.time)
        return time > o.time;
    if (device != o.device)
        return device > o.device;
    return seq > o.seq;
}

// Keeps whichever change is later by later(), so the same set of changes gives the same winner in
// any arrival order. The index operator creates the word's inner hash when it is first seen.
void TSyncState::change(const QString &word, const QString &field, const Change &c)
{
    QHash<QString, Change> &fields = m_fields[word];
    auto it = fields.find(field);
    if (it == fields.end())
        fields.insert(field, c);
    else if (c.later(*it))
        *it = c;
}

void TSyncState::take(const QString &device, const TEntry &e)
{
    const TOrigin origin{device, e.seq};
    const QString key = e.word.isEmpty() ? QString() : keyOf(e.word);
    // Showings are not recorded in m_taken. The origin key in the word's own set is what removes
    // duplicates.
    if (e.kind == Kind::Showing) {
        // Most entries are showings: they are counted once by their
        // origin in the word's own set, without a second lookup.
        if (e.word != key)
            noteForm(key, e.word);
        auto &showings = m_showings[key];
        const qsizetype before = showings.size();
        // The index operator inserts a default slot when the origin is new. An unchanged size
        // means this origin was already taken, so the early return leaves the existing showing as
        // it is.
        TShowing &slot = showings[origin];
        if (showings.size() == before)
            return;
        slot = {origin, e.time, e.word};
        // The first showing of this word adds the word to the word list.
        if (before == 0)
            m_words.insert(key);
        return;
    }
    // Every kind other than a showing is taken once per (device, seq). A repeated entry stops here
    // before touching any map.
    if (m_taken.contains(origin))
        return;
    m_taken.insert(origin);
    if (!key.isEmpty())
        m_words.insert(key);
    if (e.word != key)
        noteForm(key, e.word);
    switch (e.kind) {
    case Kind::Showing:
        break;
    // Showings from before joining are keyed by their time text, so the same old showing held by
    // several devices counts once. The smallest origin wins, so the result is the same in any
    // order.
    case Kind::History: {
        QHash<QString, TShowing> &history = m_history[key];
        const QString at = TimeText(e.time);
        const auto old = history.constFind(at);
        if (old == history.cend())
            history.insert(at, {origin, e.time, e.word});
        else if (origin < old->origin)
            history[at] = {origin, e.time, e.word}; // as the least origin has it, whatever came first
        break;
    }
    case Kind::Mark: {
        // A mark from before joining is the same mark on every device that has it.
        const TMark m{origin, e.time, e.word, e.field, e.ref, e.value.toInt()};
        // A mark with ref 0 is a mark from before joining. It is kept once per word and time. A
        // new origin replaces the stored one only when it is smaller, and the displaced mark is
        // then removed from m_marks.
        if (e.ref == 0) {
            const QString once = fieldKey(e.word, TimeText(e.time));
            const auto old = m_historyMarks.constFind(once);
            if (old != m_historyMarks.cend() && !(origin < *old))
                break;
            if (old != m_historyMarks.cend())
                m_marks[key].remove(*old);
            m_historyMarks.insert(once, origin);
        }
        m_marks[key].insert(origin, m);
        break;
    }
    case Kind::Unmark:
        // Records the origin of the mark being taken back. marks() filters these out, so this
        // works even when the unmark arrives before its mark.
        m_takenBack.insert({device, e.ref});
        break;
    case Kind::Field:
        change(key, e.field, {e.time, device, e.seq, e.value});
        break;
    case Kind::Baseline: {
        // Keeps the largest baseline. The map entry defaults to 0, so a negative ref leaves it at
        // 0.
        qint64 &b = m_baseline[key];
        b = std::max(b, e.ref);
        break;
    }
    }
}

void TSyncState::takeNew(const QString &device, const TEntry &e)
{
    // Other kinds still go through take() and its duplicate check. Only showings skip it, so
    // passing the same showing twice here counts it twice.
    if (e.kind != Kind::Showing)
        return take(device, e);
    const QString key = keyOf(e.word);
    if (e.word != key)
        noteForm(key, e.word);
    QList<TNewShowing> &fresh = m_newShowings[key];
    if (fresh.isEmpty())
        m_words.insert(key);
    // Only milliseconds, device and seq are kept. These showings count in showings() and
    // showCount(), but showingsOf() and allShowings() do not list them.
    fresh.append({e.time.toMSecsSinceEpoch(), device, e.seq});
}

// Keeps the least form by QString comparison. Upper-case letters sort before lower-case ones, so
// "Paris" wins over "Paris"-like variants with lower case. The call sites pass only forms that
// differ from the key.
void TSyncState::noteForm(const QString &key, const QString &word)
{
    auto it = m_forms.find(key);
    if (it == m_forms.end())
        m_forms.insert(key, word);
    else if (word < *it)
        *it = word;
}

QString TSyncState::form(const QString &word) const
{
    const QString key = keyOf(word);
    // A word with no other form noted is written in lower case.
    return m_forms.value(key, key);
}

void TSyncState::take(const TDeviceLog &log)
{
    for (const TEntry &e : log.entries)
        take(log.header.device, e);
}

QList<QString> TSyncState::words() const
{
    QList<QString> out(m_words.cbegin(), m_words.cend());
    std::sort(out.begin(), out.end());
    return out;
}

// Sums the live, old and new showings of the word. A word with none of them gives 0.
int TSyncState::showings(const QString &word) const
{
    const QString key = keyOf(word);
    const auto live = m_showings.constFind(key);
    const auto old = m_history.constFind(key);
    const auto fresh = m_newShowings.constFind(key);
    return int((live == m_showings.cend() ? 0 : live->size()) + (old == m_history.cend() ? 0 : old->size()) +
               (fresh == m_newShowings.cend() ? 0 : fresh->size()));
}

qint64 TSyncState::showCount(const QString &word) const
{
    const QString key = keyOf(word);
    const auto fields = m_fields.constFind(key);
    const auto set = fields == m_fields.cend() ? QHash<QString, Change>::const_iterator() : fields->constFind(kCount);
    // When no count was ever set, the count is the baseline plus every showing. For example, a
    // baseline of 5 and 3 showings give 8.
    if (fields == m_fields.cend() || set == fields->cend())
        return m_baseline.value(key) + showings(word);
    // Set to a value: the showings after it count on top. A showing at the
    // same moment counts when it comes after the setting by device and
    // seq, as a showing after a clearing on the same computer does.
    const qint64 at = set->time.toMSecsSinceEpoch();
    const auto after = [&](qint64 ms, const QString &device, qint64 seq) {
        // The tuples compare in order: milliseconds, then device, then seq. For example, with a
        // count set at 10:00 by "a" seq 7, a showing at 10:00 from "a" seq 8 counts, but one with
        // seq 6 does not. The baseline is ignored once a count is set.
        return std::tie(ms, device, seq) > std::tie(at, set->device, set->seq);
    };
    // A negative value, or one that is not a number (toLongLong then gives 0), starts the count at
    // 0.
    qint64 count = std::max<qint64>(0, set->value.toLongLong());
    if (const auto live = m_showings.constFind(key); live != m_showings.cend())
        for (const TShowing &s : *live)
            count += after(s.time.toMSecsSinceEpoch(), s.origin.first, s.origin.second) ? 1 : 0;
    if (const auto old = m_history.constFind(key); old != m_history.cend())
        for (const TShowing &s : *old)
            count += after(s.time.toMSecsSinceEpoch(), s.origin.first, s.origin.second) ? 1 : 0;
    if (const auto fresh = m_newShowings.constFind(key); fresh != m_newShowings.cend())
        for (const TNewShowing &s : *fresh)
            count += after(s.ms, s.device, s.seq) ? 1 : 0;
    return count;
}

QList<TMark> TSyncState::marks(const QString &word) const
{
    QList<TMark> out;
    const auto marks = m_marks.constFind(keyOf(word));
    if (marks == m_marks.cend())
        return out;
    // Marks taken back by an unmark are left out. What remains is sorted by time, then by device
    // and seq.
    for (const TMark &m : *marks)
        if (!m_takenBack.contains(m.origin))
            out.append(m);
    std::sort(out.begin(), out.end(), [](const TMark &a, const TMark &b) {
        return std::tie(a.time, a.origin) < std::tie(b.time, b.origin);
    });
    return out;
}

std::optional<QString> TSyncState::level(const QString &word) const
{
    std::optional<Change> latest;
    if (const auto fields = m_fields.constFind(keyOf(word)); fields != m_fields.cend())
        if (const auto set = fields->constFind(kLevel); set != fields->cend())
            latest = *set;
    const QList<TMark> standing = marks(word);
    // Each standing mark competes with the LearnLevel field change by the same later() order. If
    // the latest mark is taken back, an earlier mark or the field change becomes the level again.
    for (const TMark &m : standing) {
        const Change c{m.time, m.origin.first, m.origin.second, m.level};
        if (!latest || c.later(*latest))
            latest = c;
    }
    return latest ? std::optional<QString>(latest->value) : std::nullopt;
}

std::optional<QString> TSyncState::field(const QString &word, const QString &name) const
{
    // LearnLevel is answered from level(), so marks count as well as set fields.
    if (name == kLevel)
        return level(word);
    const auto fields = m_fields.constFind(keyOf(word));
    if (fields == m_fields.cend())
        return std::nullopt;
    const auto it = fields->constFind(name);
    return it == fields->cend() ? std::nullopt : std::optional<QString>(it->value);
}

QStringList TSyncState::fieldsOf(const QString &word) const
{
    const QString key = keyOf(word);
    QStringList out;
    if (const auto fields = m_fields.constFind(key); fields != m_fields.cend())
        out = fields->keys();
    // The word gets LearnLevel when any mark was taken for it, even if every mark was later taken
    // back.
    if (!out.contains(kLevel) && m_marks.contains(key))
        out << kLevel;
    out.sort();
    return out;
}

namespace {

void byTime(QList<TShowing> &showings)
{
    std::sort(showings.begin(), showings.end(), [](const TShowing &a, const TShowing &b) {
        return std::tie(a.time, a.origin) < std::tie(b.time, b.origin);
    });
}

} // namespace

// Gives live showings and those from before joining, sorted. Showings taken by takeNew are not
// among them.
QList<TShowing> TSyncState::showingsOf(const QString &word) const
{
    const QString key = keyOf(word);
    QList<TShowing> out;
    if (const auto live = m_showings.constFind(key); live != m_showings.cend())
        out.append(QList<TShowing>(live->cbegin(), live->cend()));
    if (const auto old = m_history.constFind(key); old != m_history.cend())
        out.append(QList<TShowing>(old->cbegin(), old->cend()));
    byTime(out);
    return out;
}

QList<TShowing> TSyncState::allShowings() const
{
    QList<TShowing> out;
    for (const auto &live : m_showings)
        out.append(QList<TShowing>(live.cbegin(), live.cend()));
    for (const auto &old : m_history)
        out.append(QList<TShowing>(old.cbegin(), old.cend()));
    std::sort(out.begin(), out.end(), [](const TShowing &a, const TShowing &b) {
        return std::tie(a.time, a.origin) < std::tie(b.time, b.origin);
    });
    return out;
}

QString TSyncState::digest() const
{
    QStringList lines;
    QStringList fieldNames;
    // The field names of every word, plus LearnLevel, are merged and sorted. Every word's line
    // therefore lists its fields in one fixed order.
    for (const auto &fields : m_fields)
        fieldNames << fields.keys();
    fieldNames << kLevel;
    fieldNames.removeDuplicates();
    fieldNames.sort();
    for (const QString &w : words()) {
        QString line = w + QStringLiteral(" count=") + QString::number(showCount(w));
        for (const QString &f : std::as_const(fieldNames))
            if (const auto v = field(w, f))
                line += QLatin1Char(' ') + f + QLatin1Char('=') + *v;
        for (const TMark &m : marks(w))
            line += QStringLiteral(" mark(%1,%2,%3,%4,%5)").arg(m.origin.first).arg(m.origin.second).arg(TimeText(m.time), m.level).arg(m.rating);
        lines << line;
    }
    for (const TShowing &s : allShowings())
        lines << QStringLiteral("showing %1 %2 %3 %4").arg(s.origin.first).arg(s.origin.second).arg(TimeText(s.time), s.word);
    return lines.join(QLatin1Char('\n'));
}

} // namespace lex::sync
