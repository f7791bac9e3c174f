#pragma once
// The field names of table Words, written once.

#include <QLatin1String>

namespace lex::WordField {

inline constexpr QLatin1String Word("Word");
inline constexpr QLatin1String WaveFileName("WaveFileName");
inline constexpr QLatin1String PhoneticSymbol("PhoneticSymbol");
inline constexpr QLatin1String PhoneticSymbolUS("PhoneticSymbolUS"); // not in older databases
inline constexpr QLatin1String NativeMeanings("NativeMeanings");
inline constexpr QLatin1String EnglishMeanings("EnglishMeanings");
inline constexpr QLatin1String GREFrequency("GREFrequency");
inline constexpr QLatin1String WordFrequencyLevel("WordFrequencyLevel");
inline constexpr QLatin1String ExampleItems("ExampleItems");
inline constexpr QLatin1String SynonymWords("SynonymWords");
inline constexpr QLatin1String TestItems("TestItems");
inline constexpr QLatin1String MemoryHelp("MemoryHelp");
inline constexpr QLatin1String LearnLevel("LearnLevel");
inline constexpr QLatin1String ShowCount("ShowCount");
inline constexpr QLatin1String IsChanged("IsChanged");
// The morpheme slots in the order they stand in a word.
inline constexpr QLatin1String Prefix("Prefix");
inline constexpr QLatin1String Prefix_("Prefix_");
inline constexpr QLatin1String Root("Root");
inline constexpr QLatin1String Root_("Root_");
inline constexpr QLatin1String Suffix_("Suffix_");
inline constexpr QLatin1String Suffix("Suffix");
inline constexpr QLatin1String MorphemeSlots[] = {Prefix, Prefix_, Root, Root_, Suffix_, Suffix};
// The morpheme groups of Root and Root_ where the word data knows them; not
// in older databases, where a root's spelling stands for all its groups.
inline constexpr QLatin1String RootGroupID("RootGroupID");
inline constexpr QLatin1String Root_GroupID("Root_GroupID");

} // namespace lex::WordField
