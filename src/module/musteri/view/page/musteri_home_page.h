#pragma once

// The customers module's home page: the module frame with the customer entries beside the
// customers dashboard of the selected branch.

#include "core/async/latest_request.h"
#include "core/page/page_types.h"
#include "module/musteri/model/musteri_home_data.h"
#include "shell/module_home_page.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class BranchSelectorWidget;
} // namespace widget

namespace musteri {

class MusteriProvider;

//! One entry of the home page's navigation: its label key (also the named route it opens for
//! the list entries), its icon and the permission key of the module that shows it.
struct MusteriHomeNavEntry
{
    QString key;
    QString icon;
    QString permission;
};

//! `MusteriHomePage`: the module frame (module "musteri", page "home", permission "home") with
//! the thirteen customer entries, then the entries other modules hook in, beside the dashboard.
//! Without "homeContent" the body is the not-authorised content.
class MusteriHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit MusteriHomePage(QWidget *parent = nullptr);

    //! The thirteen entries in their order: the new customer form, the customer query, then the
    //! eleven customer lists.
    static QList<MusteriHomeNavEntry> navEntries();

    //! One `shell::CorePageNavItem` per entry, named by its key, hidden without its permission.
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! Opens the new customer form; after a save the dashboard loads again for the same branch.
    void openNewCustomer(core::Context context);
    //! Opens entry `key` as its tap does.
    void openEntry(const QString &key, core::Context context);

    //! The body the frame shows now (null before the first build or once it went).
    QWidget *currentBody() const { return m_body; }

private:
    QPointer<QWidget> m_body;
};

//! A bar of a share from 0 to 1, filled in `color` over the theme's primary-container colour,
//! with its label (" %37.5") in the middle. Right to left it fills from the right.
class MusteriHomeShareBar final : public QWidget
{
    Q_OBJECT
public:
    MusteriHomeShareBar(double share, QColor color, QWidget *parent = nullptr);

    double share() const { return m_share; }
    QString label() const { return homeShareLabel(m_share); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_share;
    QColor m_color;
};

//! `MusteriHomePageContent`: the dashboard of the branch chosen in its branch selector: the
//! women and men with their shares, the customers by age range and by registration season, and
//! the last 30 registered customers. Each query writes the figures when its reply arrives; a
//! reply that comes after a newer query started is dropped and changes nothing.
class MusteriHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    //! Where the dashboard's reply comes from: the branch's id, or none for every branch.
    using LoadSource = std::function<QCoro::Task<core::RestResult>(std::optional<QString>)>;

    //! `source`: the server (`MusteriProvider::pageMusteriler`) unless a test puts its own here.
    //! The first query starts at once.
    explicit MusteriHomePageContent(core::BranchSelectorKey key = {}, LoadSource source = {},
                                    QWidget *parent = nullptr);
    ~MusteriHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    //! Asks for the branch's figures; when this is still the newest query on arrival, empties
    //! the slices and, on success, fills the figures from the reply.
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    //! The dashboard from the figures held now; `result` is not read.
    QWidget *getBody(core::Context context, QJsonObject result) override;
    //! The women-and-men panel.
    QWidget *kadinErkekYogunluk(core::Context context) const;

    //! The figures held now.
    const MusteriHomeData &figures() const { return m_data; }
    //! The branch selector around the body (null when its factory is not installed).
    widget::BranchSelectorWidget *selector() const;

private:
    QWidget *lastCustomersPanel(core::Context context) const;

    core::BranchSelectorKey m_key;
    LoadSource m_source;
    std::shared_ptr<MusteriProvider> m_provider;
    core::LatestRequest m_queries;
    MusteriHomeData m_data;
    QWidget *m_frame = nullptr;
};

} // namespace musteri
