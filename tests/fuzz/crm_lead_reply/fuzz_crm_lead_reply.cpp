// The lead workspace's readers of server data: the detail reply (leadDataFromReply), the payload
// chips of every activity kind, the WhatsApp number of a stored phone text and the date texts.
// Properties:
//   - reading never fails; a reply is taken whole or not at all, and a taken one sorts every task
//     into exactly one group and every activity into at most one tab;
//   - the WhatsApp number holds only "+" and digits, starts with "+", and its address never
//     carries a query or fragment; a text without a digit gives none;
//   - formatDate gives back an unreadable text unchanged.
// Input: the whole input is the reply's "result" object.

#include "fuzz_support.h"
#include "module/crm/model/lead/lead_page_state.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QJsonArray>

using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    core::RestResult reply = core::RestResult::ok();
    reply.result = result;
    const QDateTime now(QDate(2025, 6, 1), QTime(12, 0));
    if (const std::optional<LeadData> lead = leadDataFromReply(reply, now)) {
        FUZZ_CHECK(lead->tasks.ordered().size() == lead->actions.size());
        FUZZ_CHECK(lead->notes.size() + lead->communications.size() + lead->interactions.size() <=
                   lead->activities.size());
        for (const core::ServerRecord &activity : lead->activities + lead->allActivities) {
            const QString type = activity.get(QStringLiteral("activityType")).toString();
            const QList<PayloadChip> chips =
                payloadChips(type, activity.get(QStringLiteral("payload")).toObject());
            FUZZ_CHECK(chips.size() <= 3);
            activityTitle(type, activity.get(QStringLiteral("oldStatus")).toString(),
                          activity.get(QStringLiteral("newStatus")).toString());
        }
        for (const core::ServerRecord &task : lead->actions)
            FUZZ_CHECK(!taskStateKey(task, now).isEmpty());
    }
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        const QString text = it.value().isString() ? it.value().toString() : it.key();
        const std::optional<QString> number = whatsappNumber(text);
        bool digit = false;
        for (const QChar c : text)
            digit = digit || (c >= u'0' && c <= u'9');
        FUZZ_CHECK(number.has_value() == digit);
        if (number) {
            FUZZ_CHECK(number->startsWith(u'+'));
            for (qsizetype i = 1; i < number->size(); ++i)
                FUZZ_CHECK(number->at(i).isDigit());
            const QUrl address = whatsappAddress(QStringLiteral("https://wa.me/"), text);
            FUZZ_CHECK(address.isEmpty() || (!address.hasQuery() && !address.hasFragment()));
        }
        if (!text.isEmpty() && text.at(0).isLetter())
            FUZZ_CHECK(formatDate(text) == text);
        payloadChips(it.key(), it.value().toObject());
    }
    return 0;
}
