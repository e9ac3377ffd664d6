// One reply page of the member account statement (readStatementPage) and the cells of its
// rows, read from whatever the server sends.
// Properties:
//   - any JSON object (also one with keys of the wrong kinds) is read or refused without failing;
//   - all or nothing: a refused page names its fault and gives no page; a read page holds one
//     row per element of "items", plus the opening row exactly when "items" is empty or the
//     page asked for is the last, and every element of "items" and "vadeListesi" was a record;
//   - per row, at most one of the debit and credit cells has lines, never more than two; the
//     net of an amount cell plus the wallet part it leaves out is the row's amount;
//   - the running balance has one figure per row.
// Input: the reply body; an object with "result" is read from there. The page asked for is the
// input's length modulo 4.

#include "fuzz_support.h"
#include "module/finans/model/statement_rules.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace finans::statement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    const int page = int(size % 4);

    const PageReading reading = readStatementPage(result, page);
    FUZZ_CHECK(reading.ok() == reading.fault.isEmpty());
    if (!reading.ok())
        return 0;

    const StatementPage &read = *reading.page;
    const QJsonValue items = result.value(QLatin1String("items"));
    FUZZ_CHECK(items.isArray());
    const QJsonArray list = items.toArray();
    const bool opening = list.isEmpty() || read.totalPages == page;
    FUZZ_CHECK(read.items.size() == list.size() + (opening ? 1 : 0));
    for (const QJsonValue element : list)
        FUZZ_CHECK(element.isObject() &&
                   element.toObject().value(QLatin1String("__className")).isString());
    FUZZ_CHECK(read.vadeListesi.size() ==
               result.value(QLatin1String("vadeListesi")).toArray().size());
    FUZZ_CHECK(read.totalPages >= 0);
    if (opening)
        FUZZ_CHECK(classify(read.items.last()).opening);

    for (const StatementRow &row : read.items) {
        const RowKind kind = classify(row);
        const AmountCell debit = debitCell(row, QStringLiteral("₺"));
        const AmountCell credit = creditCell(row, QStringLiteral("₺"));
        FUZZ_CHECK(debit.isEmpty() || credit.isEmpty());
        FUZZ_CHECK(debit.lines.size() <= 2 && credit.lines.size() <= 1);
        if (!debit.isEmpty())
            FUZZ_CHECK(debit.net + (kind.walletShare ? row.krediTutar : core::Money()) ==
                       row.meblag);
        if (!credit.isEmpty())
            FUZZ_CHECK(credit.net == row.meblag);
        if (kind.walletShare)
            FUZZ_CHECK(!walletCell(row).text.isEmpty());
        if (const std::optional<core::Money> link = openOrderLink(row))
            FUZZ_CHECK(*link > core::Money() && !kind.cancelled);
        (void)rowDateText(row.islemTarihi);
        (void)detailDateText(row.islemTarihi);
    }
    FUZZ_CHECK(runningBalances(core::Money(), read.items).size() == read.items.size());
    return 0;
}
