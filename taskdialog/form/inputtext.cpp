#include "taskdialog/form/inputtext.h"

namespace Qor {

namespace {

// Characters a plain-text document cannot hold as themselves, and their stand-ins.
struct StandIn {
    char16_t original;
    char16_t standIn;
};
constexpr StandIn StandIns[] = {
    {u'\r', 0xFDE0}, {u'\n', 0xFDE1}, {0x2029, 0xFDE2}, {0xFDD0, 0xFDE3}, {0xFDD1, 0xFDE4},
};

} // namespace

QString LeftWithoutSplitPair(const QString &Text, qsizetype Count)
{
    if (Count >= Text.size())
        return Text;
    if (Count <= 0)
        return QString();
    // The early returns leave 0 < Count < size, so both reads are in range. With a surrogate pair
    // first and Count 1, the result is empty.
    if (Text.at(Count - 1).isHighSurrogate() && Text.at(Count).isLowSurrogate())
        --Count;
    return Text.left(Count);
}

QString MemoDocumentText(const QString &Text)
{
    QString result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = Text.at(i).unicode();
        if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('\n')) {
            result.append(QLatin1Char('\n'));
            ++i;
            continue;
        }
        char16_t mapped = c;
        for (const StandIn &s : StandIns)
            if (s.original == c)
                mapped = s.standIn;
        result.append(QChar(mapped));
    }
    return result;
}

QString MemoInputText(const QString &RawDocumentText)
{
    QString result;
    result.reserve(RawDocumentText.size() + RawDocumentText.size() / 8);
    for (QChar ch : RawDocumentText) {
        const char16_t c = ch.unicode();
        if (c == 0x2029) {
            result.append(QLatin1String("\r\n"));
            continue;
        }
        char16_t mapped = c;
        for (const StandIn &s : StandIns)
            if (s.standIn == c)
                mapped = s.original;
        result.append(QChar(mapped));
    }
    return result;
}

} // namespace Qor
