#pragma once

// A member's hobbies and interests as the tags page edits them. A save replaces the member's
// whole set on the server, so it is allowed only once a load succeeded: after a failed load the
// lists do not hold what is stored. Tags of kinds this page does not edit are kept aside from
// the load and sent back unchanged with every save.

#include "core/page/base_notifier.h"
#include "module/crm/api/sadakat/sadakat_apis.h"
#include "module/crm/model/sadakat/sadakat_rules.h"

#include <QCoroTask>
#include <optional>

namespace crm {

class CrmMusteriEtiketNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    using core::BaseNotifier::BaseNotifier;

    //! Keeps `userId`, then loads its tags.
    QCoro::Task<> setSelectedCustomer(QString userId);
    //! Loads the member's tags; a failure keeps the lists and leaves saving off.
    QCoro::Task<> loadEtiketler();
    //! Sends the whole set; true once the server took it, also when the reload after it fails.
    QCoro::Task<bool> saveEtiketler();
    //! The refusal's catalogue key, or none once the tag joined the list.
    std::optional<QString> addHobi(const QString &text);
    std::optional<QString> addIlgiAlani(const QString &text);
    void removeHobi(int position);
    void removeIlgiAlani(int position);
    void clearAllEtiketler();

    const QList<EtiketModel> &hobiler() const { return m_set.hobiler; }
    const QList<EtiketModel> &ilgiAlanlari() const { return m_set.ilgiAlanlari; }
    //! Whether a save may be sent: a load succeeded and nothing runs.
    bool canSave() const { return m_loaded && !isLoading(); }
    //! The last load's failure text; empty after a load that succeeded.
    const QString &loadFailure() const { return m_loadFailure; }

private:
    std::optional<QString> addTo(QList<EtiketModel> &list, const QString &kind,
                                 const QString &text);

    CrmMusteriEtiketApi m_api;
    QString m_userId;
    EtiketSet m_set;
    bool m_loaded = false;
    QString m_loadFailure;
};

} // namespace crm
