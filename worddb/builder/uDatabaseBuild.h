#pragma once
// The whole build of the word database: read the inputs, assemble the rows,
// write them to a temporary file and move it into place.

#include "uBuildCommon.h"
#include "uFrequency.h"
#include "uWordRow.h"

#include <QString>

namespace lex::build {

constexpr int kDefaultTargetSize = 25000;
constexpr int kMaxExamples = 6;

struct BuildOptions {
    QString output;        // the database file to make
    QString sharedDir;     // word lists, entries.jsonl, morphemes.json; optional
    QString wordnetDir;    // WordNet database folder; optional
    QString frequencyFile; // frequency list JSON; optional
    QString definitionsFile; // our own learner definitions (function words); optional
    QString pronunciationsFile; // the CMU Pronouncing Dictionary's index.js; optional
    QString morphemeMeaningsFile; // our Chinese meanings of the morpheme groups; optional
    QString morphemeSampleFile;   // our hand-checked sample of morpheme cuts; optional
    QString ownMorphemesFile;     // our own morpheme groups and corrections; optional
    QString etymologyDir;         // dict-gcide's folder, to confirm roots; optional
    QString speechProgram;        // espeak-ng, for phonetics no other source has; optional
    int targetSize = kDefaultTargetSize;
    int bandSize = kDefaultBandSize;
};

// Reads the inputs named in `options` and assembles every row. A missing
// input is noted and skipped; a malformed one is a BuildError.
WordDatabase collectWordDatabase(const BuildOptions &options, const NoteSink &note);

struct BuildSummary {
    int words = 0;
    int groups = 0;
    int factors = 0;
    double seconds = 0;
    QStringList report; // see buildReport()
};

// Collects the rows and writes `options.output` by way of "<output>.tmp",
// so a failed build leaves no half-made database behind.
BuildSummary buildWordDatabase(const BuildOptions &options, const NoteSink &note);

} // namespace lex::build
