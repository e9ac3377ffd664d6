// The web forms' readers of server data: a stored form read back into the designer, the
// preparation's custom fields, the public address of a stored id, and the statistics' counts.
// Properties:
//   - reading never fails; the standard fields stay the eleven in their order, a stored entry
//     changes only the field of its key, and the document sends every field once;
//   - chosen branches are offered ones, in the offered order, never also among the kept hidden
//     ones, and every stored branch is either chosen or kept;
//   - an address is made only under an http(s) root and carries no query or fragment;
//   - a count never throws and a rate at a total of 0 is 0.
// Input: the whole input is a stored form record; its "customFields", when present, stand for
// the preparation reply's.

#include "fuzz_support.h"
#include "module/crm/model/lead/lead_statistics.h"
#include "module/crm/model/webform/web_form_model.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject record = fuzz::resultMap(data, size);
    WebFormFields fields;
    fields.custom = buildCustomFields(record.value(QStringLiteral("customFields")));
    const QList<core::ServerRecord> offered{
        core::ServerRecord(QStringLiteral("Sube"), {{QStringLiteral("objectId"), "b1"}}),
        core::ServerRecord(QStringLiteral("Sube"), {{QStringLiteral("objectId"), "b2"}})};
    const WebFormDraft draft = webFormDraftFromRecord(record, offered, offered, offered, fields);
    FUZZ_CHECK(fields.standard.size() == 11);
    FUZZ_CHECK(fields.standard.front().fieldKey == u"ad");
    FUZZ_CHECK(fields.standard.back().fieldKey == u"kan_grubu");
    for (const QString &id : draft.branchIds) {
        FUZZ_CHECK(id == u"b1" || id == u"b2");
        FUZZ_CHECK(!draft.hiddenBranchIds.contains(id));
    }
    if (draft.branchIds.size() == 2)
        FUZZ_CHECK(draft.branchIds.first() == u"b1");
    FUZZ_CHECK(draft.branchIds.size() + draft.hiddenBranchIds.size() <=
               record.value(QStringLiteral("branchIdList")).toArray().size());
    FUZZ_CHECK(fields.requiredCount() <= int(fields.standard.size() + fields.custom.size()));
    const QJsonObject sent =
        QJsonDocument::fromJson(webFormDocument(draft, fields).toJson()).object();
    FUZZ_CHECK(sent.value(QStringLiteral("fieldConfigs")).toArray().size() == 11);
    FUZZ_CHECK(qsizetype(sent.value(QStringLiteral("customFieldConfigs")).toArray().size()) ==
               qsizetype(fields.custom.size()));
    webFormCheck(draft, fields);

    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QString text = it.value().isString() ? it.value().toString() : it.key();
        for (const QString &root : {QStringLiteral("https://f.test/"), text}) {
            const WebFormAddress address = webFormPublicAddress(root, text, text);
            if (address.ok()) {
                FUZZ_CHECK(address.url.scheme() == u"http" || address.url.scheme() == u"https");
                FUZZ_CHECK(!address.url.hasQuery() && !address.url.hasFragment());
            }
        }
        leadStatisticCount(it.value());
        FUZZ_CHECK(leadStatisticRate(leadStatisticCount(it.value()), 0) == 0.0);
        leadStatusChips(it.value().toObject());
    }
    return 0;
}
