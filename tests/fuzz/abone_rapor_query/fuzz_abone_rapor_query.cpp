// The stand-in's readers of the membership reports' query (standin/routes/abone_rapor_query.h).
// Properties:
//   - every reader either reads or refuses with 400 and a text, never another failure;
//   - the paging reads whole numbers from 0; a threshold is 1 to 365; a period has both ends
//     valid and the end not before the start;
//   - a package list is none or a non-empty set of plain identifiers.
// Input: the first byte chooses the reader, the rest is the query text ("startDate=...&...").

#include "fuzz_support.h"
#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/routes/abone_rapor_query.h"

#include <QUrlQuery>

namespace {

using namespace standin;
using namespace standin::abone_rapor;

template <typename Read> bool aboneRaporReadsOrRefuses(Read read)
{
    try {
        read();
        return true;
    } catch (const Refusal &refusal) {
        return refusal.status() == 400 && !refusal.text().isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const uint8_t pick = size > 0 ? data[0] : 0;
    const QString text =
        size > 1 ? QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
                 : QString();
    const QUrlQuery query(text);
    switch (pick % 5) {
    case 0:
        FUZZ_CHECK(aboneRaporReadsOrRefuses([&] {
            const ArPaging paging = arPaging(query);
            FUZZ_CHECK(paging.limit >= 0 && paging.skip >= 0);
        }));
        break;
    case 1:
        FUZZ_CHECK(aboneRaporReadsOrRefuses([&] {
            const ArPeriod period = arPeriod(query);
            FUZZ_CHECK(period.from.isValid() && period.to.isValid() && period.from <= period.to);
            FUZZ_CHECK(period.contains(period.from) && period.contains(period.to));
        }));
        break;
    case 2:
        FUZZ_CHECK(aboneRaporReadsOrRefuses([&] { arKind(query); }));
        break;
    case 3:
        FUZZ_CHECK(aboneRaporReadsOrRefuses([&] {
            const qint64 value = arThreshold(query, "gun", 15);
            FUZZ_CHECK(value >= 1 && value <= 365);
        }));
        break;
    default:
        FUZZ_CHECK(aboneRaporReadsOrRefuses([&] {
            const auto ids = arPackageIds(query);
            if (ids) {
                FUZZ_CHECK(!ids->isEmpty());
                for (const QString &id : *ids)
                    FUZZ_CHECK(isPlainId(id));
            }
        }));
        break;
    }
    return 0;
}
