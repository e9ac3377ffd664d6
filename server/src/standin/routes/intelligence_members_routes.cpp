// Test control of the datasets' measurements: a club of many members.
//
//   POST /__control/intelligence-generate-members {"accountNo", "count"}
//        `count` (1 to 200,000) more members, "Üye 000000 Yılmaz" on, in the club's branches in
//        turn, women and men in turn, every third with the mobile app, each with an e-mail, a
//        phone, a birthday and a card number; answers {"created"}.

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <limits>

namespace standin {
namespace {

Reply generateMembers(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 1 || count > 200'000)
        throw Refusal(400, QStringLiteral("count 1 ile 200000 arasında olmalıdır."));
    RecordStore &store = server.store();
    ListQuery all;
    all.limit = std::numeric_limits<int>::max();
    QStringList branches;
    for (const Record &branch : store.list(accountNo, users::kBranchClass, all))
        branches << branch.objectId;
    if (branches.isEmpty())
        throw Refusal(404, QStringLiteral("Şube bulunamadı."));
    const QDate firstBirthday(1970, 1, 1);
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
        store.create(
            accountNo, users::kClassName,
            {{QStringLiteral("nameSurname"), QStringLiteral("Üye %1 Yılmaz").arg(number)},
             {QStringLiteral("email"), QStringLiteral("uye%1@ornek.test").arg(number)},
             {QStringLiteral("phone"),
              QStringLiteral("+90555%1").arg(i % 10'000'000, 7, 10, QChar(u'0'))},
             {QStringLiteral("gender"), i % 2 ? QStringLiteral("E") : QStringLiteral("K")},
             {QStringLiteral("isWoman"), i % 2 == 0},
             {QStringLiteral("birthDate"), firstBirthday.addDays(i % 15'000).toString(Qt::ISODate)},
             {QStringLiteral("branchId"), branches.at(i % branches.size())},
             {QStringLiteral("isPremium"), i % 3 == 0},
             {QStringLiteral("cardNo"), QString::number(100'000 + i)}});
    }
    transaction.commit();
    return ok({{QStringLiteral("created"), count}});
}

void registerIntelligenceMemberRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("intelligence-generate-members"), "POST",
                                    generateMembers);
}

const RouteFile registered{"intelligence-members", &registerIntelligenceMemberRoutes};

} // namespace
} // namespace standin
