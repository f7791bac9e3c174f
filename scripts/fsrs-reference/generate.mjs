// Makes tests/study/fsrs_reference.tsv: what ts-fsrs 3.5.7, the reference
// FSRS-4.5 scheduler, gives for a table of reviews. test_study checks that
// TFsrs (src/study/uFsrs.cpp) agrees with every row.
//
// To make the table again:
//   cd scripts/fsrs-reference && npm ci && node generate.mjs
//
// The reference runs with TFsrs::kDefaultWeights, a requested retention of
// 0.9, a maximum interval of 36500 days and no fuzz. Every card it reviews
// is a review card (state Review) with the stability, difficulty, last
// review and elapsed days given, apart from the first review of a new card.
//
// One deliberate difference: ts-fsrs puts a new card rated Again, Hard or
// Good, and a review card rated Again, through learning steps measured in
// minutes; Lexomancer schedules whole days only and has no such steps. For
// those ratings the table keeps the reference's stability and difficulty
// and derives the interval the way the reference schedules a review card
// (column "interval_from" says "derived" instead of "reference"):
//   Again: next_interval(S)
//   Hard:  min(next_interval(S_hard), next_interval(S_good))
//   Good:  max(next_interval(S_good), Hard + 1)
//   Easy:  max(next_interval(S_easy), Good + 1)
// For a new card rated Easy the reference's own interval is kept, and the
// script stops if the derived one would differ.

import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { FSRSVersion, Rating, State, createEmptyCard, fsrs } from "ts-fsrs";

// TFsrs::kDefaultWeights, w0 to w16.
const weights = [
  0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298, 0.8975, 0.031, 1.6474,
  0.1367, 1.0461, 2.1072, 0.0793, 0.3246, 1.587, 0.2272, 2.8755,
];

const scheduler = fsrs({
  w: weights,
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
});

const kDay = 24 * 60 * 60 * 1000;
const kStart = Date.UTC(2024, 2, 1, 12, 0, 0); // noon, whole days apart
const ratings = [Rating.Again, Rating.Hard, Rating.Good, Rating.Easy];
const ratingNames = { [Rating.Again]: "Again", [Rating.Hard]: "Hard", [Rating.Good]: "Good", [Rating.Easy]: "Easy" };

function reviewCard(stability, difficulty, lastReview, lapses) {
  return {
    due: new Date(lastReview),
    stability,
    difficulty,
    elapsed_days: 0,
    scheduled_days: 0,
    reps: 1,
    lapses,
    state: State.Review,
    last_review: new Date(lastReview),
  };
}

// The four outcomes of one review, with whole-day intervals for all.
function outcomes(card, now) {
  const log = scheduler.repeat(card, new Date(now));
  const days = (rating) => scheduler.next_interval(log[rating].card.stability, 0);
  const hard = Math.min(days(Rating.Hard), days(Rating.Good));
  const good = Math.max(days(Rating.Good), hard + 1);
  const derived = {
    [Rating.Again]: days(Rating.Again),
    [Rating.Hard]: hard,
    [Rating.Good]: good,
    [Rating.Easy]: Math.max(days(Rating.Easy), good + 1),
  };
  const result = {};
  for (const rating of ratings) {
    const after = log[rating].card;
    const fromReference =
      card.state === State.New ? rating === Rating.Easy : rating !== Rating.Again;
    if (fromReference && card.state === State.New && after.scheduled_days !== derived[rating])
      throw new Error(`a new card's Easy: reference ${after.scheduled_days}, derived ${derived[rating]}`);
    result[rating] = {
      card: after,
      interval: fromReference ? after.scheduled_days : derived[rating],
      from: fromReference ? "reference" : "derived",
    };
  }
  return result;
}

const columns = [
  "kind", "name", "stability", "difficulty", "elapsed", "rating",
  "next_stability", "next_difficulty", "interval", "lapses", "interval_from",
];
const rows = [];
function addRow(kind, name, before, elapsed, rating, outcome) {
  rows.push([
    kind, name,
    before ? before.stability : "-", before ? before.difficulty : "-",
    elapsed, ratingNames[rating],
    outcome.card.stability, outcome.card.difficulty, outcome.interval,
    outcome.card.lapses, outcome.from,
  ]);
}

// The first review of a new card.
{
  const first = outcomes(createEmptyCard(new Date(kStart)), kStart);
  for (const rating of ratings)
    addRow("first", "-", null, 0, rating, first[rating]);
}

// A grid of review cards: stability, difficulty, days since the last review
// (0 to three times the stability) and rating.
const stabilities = [0.5, 1, 1.5, 2.5, 3, 10.5, 30, 100, 400];
const difficulties = [1, 3.3, 5.1618, 7.5, 10];
const elapsedFractions = [0, 0.5, 1, 2, 3];
for (const stability of stabilities) {
  const elapsedDays = [...new Set(elapsedFractions.map((f) => Math.round(f * stability)))];
  for (const difficulty of difficulties) {
    for (const elapsed of elapsedDays) {
      const now = kStart + elapsed * kDay;
      const result = outcomes(reviewCard(stability, difficulty, kStart, 0), now);
      for (const rating of ratings)
        addRow("grid", "-", { stability, difficulty }, elapsed, rating, result[rating]);
    }
  }
}

// Long runs of reviews of one word from new: [days after the last review,
// rating] each. The state after each step carries on to the next, as a
// review card.
const A = Rating.Again, H = Rating.Hard, G = Rating.Good, E = Rating.Easy;
const sequences = {
  steady: [[0, G], [4, G], [15, G], [49, G], [146, G], [393, G], [973, G], [2000, G]],
  late: [[0, G], [9, G], [40, H], [60, G], [300, G], [500, E], [2500, G], [1000, A], [30, G]],
  early: [[0, E], [3, G], [1, G], [0, E], [7, H], [2, E], [20, G], [0, A], [1, G], [5, E]],
  lapses: [[0, A], [1, A], [1, H], [2, G], [6, A], [1, G], [3, G], [12, A], [2, H], [4, G], [14, G]],
  hard: [[0, H], [1, H], [2, H], [3, H], [4, H], [5, H], [6, H], [8, G], [10, H], [12, E]],
  mixed: [[0, G], [3, E], [30, H], [14, A], [0, G], [2, G], [8, E], [60, H], [45, G], [200, A], [3, E], [25, G]],
};
for (const [name, steps] of Object.entries(sequences)) {
  let card = createEmptyCard(new Date(kStart));
  let now = kStart;
  for (const [index, [days, rating]] of steps.entries()) {
    now += index === 0 ? 0 : days * kDay;
    const before = index === 0 ? null : card;
    const outcome = outcomes(card, now)[rating];
    addRow("sequence", name, before, index === 0 ? 0 : days, rating, outcome);
    card = { ...outcome.card, state: State.Review };
  }
}

const here = dirname(fileURLToPath(import.meta.url));
const out = join(here, "..", "..", "tests", "study", "fsrs_reference.tsv");
const header = [
  `# ts-fsrs ${FSRSVersion}: FSRS-4.5 with TFsrs::kDefaultWeights, retention 0.9, maximum 36500 days, no fuzz.`,
  "# Made by scripts/fsrs-reference/generate.mjs; do not edit by hand.",
  "# kind first: a new card's first review; grid: a review card; sequence: the steps of one word, in order.",
  "# elapsed: days since the last review; lapses: after the review; interval_from: reference or derived (whole days where ts-fsrs uses minutes).",
  columns.join("\t"),
];
writeFileSync(out, header.concat(rows.map((r) => r.join("\t"))).join("\n") + "\n");
console.log(`${rows.length} rows written to ${out}`);
