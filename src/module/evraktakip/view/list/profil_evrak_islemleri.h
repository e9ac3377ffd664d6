#pragma once

// The member profile's "evraklar" content: the member's documents on the record-list kit. Over
// the cards the counts of all and of the shown documents with the "evrak_olustur" button, then
// the search by name; each card shows the name, the status, the description and the last day of
// validity, with buttons to delete, view the file and show every key of the record. The special
// codes and templates the create dialog offers load beside the documents. Documents are not
// edited here.

#include "module/evraktakip/api/evrak_islemleri_api.h"
#include "module/evraktakip/public/profil_evraklari.h"
#include "module/evraktakip/view/pages/widgets/evrak_dialog.h"
#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace widget {
class TextController;
}

namespace evraktakip {

//! The server calls of the page; unset ones go to the module's clients.
struct ProfilEvrakCalls
{
    std::function<QCoro::Task<core::RestResult>()> codes{};
    std::function<QCoro::Task<core::RestResult>()> templates{};
};

//! The member's documents page as `createProfilEvrakPage(memberId, calls)` makes it, the parts'
//! calls `partsCalls` has in place of the module's clients.
recordlist::RecordListPage *createProfilEvrakPage(const QString &memberId, recordlist::Calls calls,
                                                  ProfilEvrakCalls partsCalls);

//! The member's documents on a record-list page: the counts with "evrak_olustur", the search,
//! the loading panel, the create dialog and the two card actions. The page owns it.
class ProfilEvrakParts : public QObject
{
    Q_OBJECT
public:
    ProfilEvrakParts(recordlist::RecordListPage &page, QString memberId,
                     ProfilEvrakCalls calls = {});

    QLabel *totalCount() const { return m_total; }
    QLabel *shownCount() const { return m_shown; }
    const QList<QJsonObject> &codes() const { return m_codes; }
    const QList<QJsonObject> &templates() const { return m_templates; }
    EvrakFormTexts formTexts() const;

    //! The cards' eye button, which shows the document's file, and the one that lists its
    //! keys; both for everybody who sees the list.
    QAction *viewAction() const { return m_view; }
    QAction *detailsAction() const { return m_details; }

    //! The create dialog; the list loads again after a document was created.
    QCoro::Task<> createEvrak();
    //! The dialog listing every key of `record`.
    QCoro::Task<> showDetails(QJsonObject record);

private:
    QCoro::Task<> loadChoices();
    void updateCounts();

    recordlist::RecordListPage *m_page;
    QString m_memberId;
    ProfilEvrakCalls m_calls;
    std::shared_ptr<EvrakIslemleriApi> m_api;
    QLabel *m_total = nullptr;
    QLabel *m_shown = nullptr;
    QAction *m_view = nullptr;
    QAction *m_details = nullptr;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_description = nullptr;
    widget::TextController *m_alertMessage = nullptr;
    QList<QJsonObject> m_codes;
    QList<QJsonObject> m_templates;
};

//! The page of `member`'s documents, its first load started.
class ProfilEvrakIslemleri : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilEvrakIslemleri(const core::ServerRecord &member, ProfilEvrakCalls calls = {},
                                  QWidget *parent = nullptr);

    recordlist::RecordListPage *page() const { return m_page; }
    ProfilEvrakParts *parts() const { return m_parts; }
    QLabel *totalCount() const { return m_parts->totalCount(); }
    QLabel *shownCount() const { return m_parts->shownCount(); }
    const QList<QJsonObject> &codes() const { return m_parts->codes(); }
    const QList<QJsonObject> &templates() const { return m_parts->templates(); }
    EvrakFormTexts formTexts() const { return m_parts->formTexts(); }
    QCoro::Task<> createEvrak() { return m_parts->createEvrak(); }
    QCoro::Task<> showDetails(QJsonObject record) { return m_parts->showDetails(record); }

private:
    recordlist::RecordListPage *m_page = nullptr;
    ProfilEvrakParts *m_parts = nullptr;
};

} // namespace evraktakip
