// The printer settings as the preferences store holds them (widget/print/yazici_ayarlari.h).
// Properties on any JSON object:
//   - fromJson never fails other than by giving none;
//   - a record it reads writes the 13 members in their order and reads back equal;
//   - the dot width is the given print width or 384 / 576.
// Input: the bytes as JSON text; an input that is no object is read as an empty one.

#include "fuzz_support.h"
#include "widget/print/yazici_ayarlari.h"

#include <QJsonDocument>

using widget::YaziciAyarlari;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
            .object();
    const std::optional<YaziciAyarlari> record = YaziciAyarlari::fromJson(json);
    if (!record)
        return 0;
    const core::OrderedJsonObject written = record->toJson();
    FUZZ_CHECK(written.size() == 13);
    FUZZ_CHECK(written.keys().first() == QLatin1String("tipi"));
    FUZZ_CHECK(written.keys().last() == QLatin1String("threshold"));
    const std::optional<YaziciAyarlari> again =
        YaziciAyarlari::fromJson(QJsonDocument::fromJson(written.toJson()).object());
    FUZZ_CHECK(again && *again == *record);
    FUZZ_CHECK(record->copy() == *record);
    const int dots = record->dotWidth();
    FUZZ_CHECK(record->maxDotWidth ? dots == *record->maxDotWidth : (dots == 384 || dots == 576));
    return 0;
}
