#pragma once
// A write of many words at once outside the study and the edits (an
// import of another installation's progress) does not tell a change sink
// word by word. Into a database that syncs, it notes first what the
// learner's fields hold and where the log ends (table SyncBulkBefore and
// the setting BulkLogEnd, in the write's own transaction); the sync book
// records the difference as the learner's changes the next time it runs.

namespace lex {

class SqliteDb;

// Notes the state before the bulk write, when the database has joined sync
// and nothing is noted yet (the oldest note covers every write after it).
void NoteBeforeBulkWrite(SqliteDb &db);

} // namespace lex
