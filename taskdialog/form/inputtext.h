#pragma once

// Texts handed to the input controls and read back from them, kept character for character.

#include <QString>

namespace Qor {

// The first Count UTF-16 units of Text, one less when the cut would end in the first half of a
// surrogate pair.
QString LeftWithoutSplitPair(const QString &Text, qsizetype Count);

// A memo's text (CR LF between lines) as a plain-text document holds it: CR LF becomes a
// paragraph break, and the characters a document would take as a break or drop (a lone CR or
// LF, U+2029, Qt's frame markers U+FDD0 and U+FDD1) become stand-ins from the noncharacters
// U+FDE0..U+FDE4, which the document keeps as they are.
QString MemoDocumentText(const QString &Text);
// The inverse, from the document's raw text (paragraphs separated by U+2029): paragraph breaks
// become CR LF and the stand-ins the characters they stand for; everything else is kept (no
// space for U+00A0, no break for U+2028).
QString MemoInputText(const QString &RawDocumentText);

} // namespace Qor
