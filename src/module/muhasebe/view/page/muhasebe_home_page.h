#pragma once

// `MuhasebeHomePage`: the accounting module's frame, whose menu of five groups opens every
// accounting page, beside `MuhasebeHomePageContent`, the four figures the server counts. Every
// menu entry is shown to whoever may open the page; the pages apply their own rules.

#include "core/page/page_types.h"
#include "module/muhasebe/api/muhasebe_home_api.h"
#include "shell/module_home_page.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace muhasebe {

//! How a menu page opens: with the frame's app bar and no title, with it and a title, or
//! without it (the page brings its own).
enum class MenuAppBar { plain, titled, none };

struct MuhasebeMenuEntry
{
    QString key;
    QString icon;
    MenuAppBar appBar = MenuAppBar::plain;
    //! The title key of a titled entry.
    QString titleKey{};
};

struct MuhasebeMenuGroup
{
    QString key;
    QString icon;
    QList<MuhasebeMenuEntry> entries;
};

//! The menu in its order.
const QList<MuhasebeMenuGroup> &muhasebeMenu();

//! Opens the page of a menu entry over a context; tests replace it.
using MuhasebePageOpener =
    std::function<void(const MuhasebeMenuEntry &entry, core::Context context)>;

//! The page a menu entry opens: the module's own (editors, placeholders), a registered one
//! (public/muhasebe_pages.h), else the shell's not-built page.
QWidget *createMuhasebeMenuPage(const MuhasebeMenuEntry &entry);

class MuhasebeHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit MuhasebeHomePage(MuhasebePageOpener opener = {}, QWidget *parent = nullptr);

    //! One `shell::CorePageNavItem` per group, named by its key, holding its accordion (all
    //! open), whose buttons carry their entry keys as object names.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The figures, or the not-authorised content without "homeContent".
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    QWidget *currentBody() const { return m_body; }

private:
    MuhasebePageOpener m_opener;
    QPointer<QWidget> m_body;
};

//! The four figures: "onaydakiTeklif", "aktifSiparisSayisi", "faturalandirilmamisSiparisler",
//! "taslakFatura", each shown on its card ("muhasebeFigure_<key>", the value in
//! `SBanner::subtitleLabel`). A failed load is the frame's error view with its retry; a figure
//! the answer lacks shows "-".
class MuhasebeHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit MuhasebeHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~MuhasebeHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    const std::array<QString, 4> &figures() const { return m_figures; }

private:
    core::BranchSelectorKey m_key;
    std::shared_ptr<MuhasebeHomeApi> m_api;
    std::array<QString, 4> m_figures;
};

//! The result keys of the four figures in card order.
const std::array<QLatin1StringView, 4> &homeFigureKeys();
//! The figures' texts from a result map: a number in its plain form, "-" for a missing or null
//! value.
std::array<QString, 4> homeFigures(const QJsonObject &result);

} // namespace muhasebe
