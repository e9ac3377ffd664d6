// Module path "antreman/antrenor": a trainer's branches, records of class "AntrenorSube"
// ({"userId", "branchId"}), which the staff role reply lists as "antrenorSubeler". Only managers
// and administrators assign; the user must be a staff trainer of the club and the branch one of
// its branches. Assigning twice keeps one assignment; removing one that is not there is refused.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

namespace standin {
namespace {

using namespace antreman;

const QString kBranchClass = QStringLiteral("Sube");

QString refusalText()
{
    return QStringLiteral("Antrenöre şube atamayı yalnızca yöneticiler yapabilir.");
}

// The user and the branch of a request, after every check.
std::pair<QString, QString> assignment(const RequestContext &context, const QString &userId,
                                       const QString &branchId)
{
    if (userId.isEmpty() || branchId.isEmpty())
        throw Refusal(400, texts::userAndBranchMissing());
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!user || !users::isStaff(*user))
        throw Refusal(404, texts::staffNotFound());
    if (!isCoach(*user))
        throw Refusal(400, QStringLiteral("Bu personel antrenör değil; şube atanamaz."));
    if (!context.store->get(context.accountNo, kBranchClass, branchId))
        throw Refusal(404, texts::branchNotFound());
    return {userId, branchId};
}

QList<Record> existing(const RequestContext &context, const QString &userId,
                       const QString &branchId)
{
    ListQuery query;
    query.equals = {{QStringLiteral("userId"), userId}, {QStringLiteral("branchId"), branchId}};
    return context.store->list(context.accountNo, kTrainerBranchClass, query);
}

Reply addBranch(const RequestContext &context)
{
    const auto [userId, branchId] =
        assignment(context, context.body.value(QStringLiteral("userId")).toString(),
                   context.body.value(QStringLiteral("branchId")).toString());
    WriteTransaction transaction(*context.store);
    if (existing(context, userId, branchId).isEmpty())
        context.store->create(
            context.accountNo, kTrainerBranchClass,
            {{QStringLiteral("userId"), userId}, {QStringLiteral("branchId"), branchId}});
    transaction.commit();
    return ok();
}

Reply removeBranch(const RequestContext &context)
{
    const auto [userId, branchId] = assignment(
        context, context.query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded),
        context.query.queryItemValue(QStringLiteral("branchId"), QUrl::FullyDecoded));
    WriteTransaction transaction(*context.store);
    const QList<Record> rows = existing(context, userId, branchId);
    if (rows.isEmpty())
        return error(404, QStringLiteral("Antrenörün bu şubesi yok."));
    for (const Record &row : rows)
        context.store->remove(context.accountNo, kTrainerBranchClass, row.objectId);
    transaction.commit();
    return ok();
}

void registerAntrenorRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("antreman/antrenor/");
    setup.routes.add("POST", base + QStringLiteral("sube-ekle"), addBranch,
                     Guard::manager(refusalText()));
    setup.routes.add("DELETE", base + QStringLiteral("sube-sil"), removeBranch,
                     Guard::manager(refusalText()));
}

const RouteFile registered{"antreman-antrenor", &registerAntrenorRoutes};

} // namespace
} // namespace standin
