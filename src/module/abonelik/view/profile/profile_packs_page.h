#pragma once

// `ProfilePacksPage`: a member's packages with their dates, defined and remaining days, sessions,
// state and freeze, the only-active switch, and (for staff allowed "st_user_paket_add") the
// club's sale catalogue for the member, grouped by category and searchable. A tile starts a sale,
// a row's renew button a renewal, the package name opens the package's detail page.

#include "core/model/server_record.h"
#include "module/abonelik/model/member_package.h"
#include "module/abonelik/view/widget/catalogue_tile_grid.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class ResponsiveTable;
class STextInput;
struct TableCell;
} // namespace widget

namespace abonelik {

class OnOffSwitch;
class ProfilePackNotifier;

//! What the page opens; each completes when the opened page or dialog has closed. Tests replace
//! them to see what would be opened.
struct ProfilePacksOpeners
{
    //! The sale page for the member and a catalogue package; true when a sale was saved.
    std::function<QCoro::Task<bool>(QWidget *context, core::ServerRecord member,
                                    QJsonObject packet)>
        sale;
    //! The renewal (package picker and new-sale dialog) of `renewedPack` with the whole
    //! catalogue; true when a sale was saved.
    std::function<QCoro::Task<bool>(QWidget *context, QList<QJsonObject> catalogue,
                                    core::ServerRecord member, QJsonObject renewedPack)>
        renew;
    //! The detail page of one member package.
    std::function<QCoro::Task<>(QWidget *context, QJsonObject pack)> detail;

    //! The sale page, the package picker and new-sale dialog for a renewal, and the package's
    //! detail page (`ProfilePacketInfo`).
    static ProfilePacksOpeners defaults();
};

class ProfilePacksPage : public QWidget
{
    Q_OBJECT
public:
    //! `member`: the member's record (class "_User"); only its "objectId" is read. Creates its
    //! own notifier unless one is given (the page takes it over).
    explicit ProfilePacksPage(const core::ServerRecord &member,
                              ProfilePackNotifier *notifier = nullptr, QWidget *parent = nullptr);
    ~ProfilePacksPage() override;

    //! Reads the stored switch and starts the first load without waiting for it.
    void start();
    //! Loads again; the rows of the last load stay on screen meanwhile.
    void reload();

    ProfilePackNotifier &notifier() const { return *m_notifier; }
    void setOpeners(ProfilePacksOpeners openers) { m_openers = std::move(openers); }
    //! The clock of the day and status rules; the system clock unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    //! The packages the table lists now, in the table's order.
    const QList<MemberPackage> &listedRows() const { return m_listed; }
    widget::ResponsiveTable *table() const { return m_table; }
    QWidget *shownPanel() const;
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *contentPanel() const { return m_content; }
    QWidget *errorPanel() const { return m_error; }
    QWidget *retryButton() const { return m_retry; }
    QLabel *emptyLabel() const { return m_empty; }
    QLabel *modeLabel() const { return m_modeLabel; }
    OnOffSwitch *activeSwitch() const { return m_switch; }
    //! The catalogue section; hidden for staff without "st_user_paket_add".
    QWidget *catalogueSection() const { return m_catalogue; }
    widget::STextInput *searchInput() const { return m_search; }
    //! The titles of the catalogue groups shown now, in order.
    QStringList shownGroupTitles() const;
    //! The tiles shown now, in order.
    QList<CatalogueTileRef> shownTiles() const;

    //! The actions of the page, as a click runs them.
    QCoro::Task<> openSale(QJsonObject packet);
    QCoro::Task<> openRenewal(QJsonObject renewedPack);
    QCoro::Task<> openDetail(QJsonObject pack);

private:
    void rebuild();
    void rebuildTable();
    void rebuildCatalogue();
    void applySearch();
    void showError();
    QDateTime now() const;
    QList<widget::TableCell> rowCells(const MemberPackage &pack);
    QWidget *packageBlock(const MemberPackage &pack);

    core::ServerRecord m_member;
    ProfilePackNotifier *m_notifier;
    ProfilePacksOpeners m_openers;
    std::function<QDateTime()> m_clock;
    QList<MemberPackage> m_listed;
    int m_builtVersion = -1;
    bool m_builtActive = false;
    bool m_builtPrice = false;
    bool m_builtRenew = false;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QLabel *m_modeLabel = nullptr;
    OnOffSwitch *m_switch = nullptr;
    QVBoxLayout *m_tableColumn = nullptr;
    widget::ResponsiveTable *m_table = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_catalogue = nullptr;
    QVBoxLayout *m_catalogueColumn = nullptr;
    widget::STextInput *m_search = nullptr;
    QWidget *m_searchBox = nullptr;
    QList<QWidget *> m_groups;
    //! Each group's tiles and the search form of their names, in the tiles' order.
    QList<CatalogueTileGrid *> m_grids;
    QList<QStringList> m_searchNames;
};

//! The member's packages page for `member`, loading at once.
QWidget *createProfilePacksPageWidget(const core::ServerRecord &member);

} // namespace abonelik
