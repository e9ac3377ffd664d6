#pragma once

// For the harnesses that read a request body through its stand-in route: the demo club seeded
// once into a store of its own, every route file registered, and a request answered in process
// as the dispatcher would after its guard (as the club's administrator), its writes rolled back
// so that every input meets the same club.

#include "standin/envelope.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/seeder.h"
#include "standin/test_control.h"
#include "standin/users.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace fuzz {

class StandinClub
{
public:
    static inline const QString kAccountNo = QStringLiteral("100200");

    static StandinClub &instance()
    {
        static StandinClub club;
        return club;
    }

    standin::RecordStore &store() { return m_store; }

    //! The answer of `method` `path` (below the club) with `body`: the route's reply, or the
    //! refusal it threw as its reply. A path no route takes answers 404.
    //! `inspect` sees the store with the request's writes, before they are rolled back.
    standin::Reply call(const QByteArray &method, const QString &path, const QJsonObject &body,
                        const std::function<void(const standin::Reply &)> &inspect = nullptr)
    {
        const standin::Router::Match match = m_routes.match(method, path.split(u'/'));
        if (!match.handler)
            return standin::Refusal(404, QStringLiteral("no route")).reply();
        standin::RequestContext context;
        context.accountNo = kAccountNo;
        context.caller = m_admin;
        context.session.accountNo = kAccountNo;
        context.session.userId = m_admin.objectId;
        context.body = body;
        context.params = match.params;
        context.dataDir = m_dir.path();
        context.store = &m_store;
        m_store.beginWrite();
        standin::Reply reply;
        try {
            reply = (*match.handler)(context);
        } catch (const standin::Refusal &refusal) {
            reply = refusal.reply();
            m_lastRefusal = refusal.text();
        }
        if (inspect)
            inspect(reply);
        m_store.rollback();
        return reply;
    }
    //! The text of the last refusal.
    QString lastRefusal() const { return m_lastRefusal; }

private:
    StandinClub()
    {
        standin::ControlActions actions;
        standin::RouteSetup setup{m_routes, m_customRoutes, actions, false};
        QString error;
        if (!m_dir.isValid() || !m_store.open(m_dir.filePath(QStringLiteral("club.sqlite"))) ||
            !standin::seeder::seedDirectory(m_store, QStringLiteral(STANDIN_SEED_DIR), &error)) {
            std::fprintf(stderr, "the demo club cannot be seeded: %s\n", qPrintable(error));
            std::abort();
        }
        standin::routefiles::registerAll(setup);
        const auto admin =
            m_store.get(kAccountNo, standin::users::kClassName, QStringLiteral("userAdmin1"));
        if (!admin) {
            std::fprintf(stderr, "the demo club has no administrator\n");
            std::abort();
        }
        m_admin = *admin;
    }

    QTemporaryDir m_dir;
    standin::RecordStore m_store;
    standin::Router m_routes;
    standin::Router m_customRoutes;
    standin::Record m_admin;
    QString m_lastRefusal;
};

} // namespace fuzz
