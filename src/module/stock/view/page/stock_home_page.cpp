#include "module/stock/view/page/stock_home_page.h"

#include "core/app_context.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "report/model/value_text.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/page_nav_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/input/clear_button.h"
#include "widget/layout/rebuild.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(lcStockHome, "stravon.stock.home")

using core::Lang;

// One menu entry: its label key, the page key it opens, whether it is the secondary button (and
// its icon), whether the page brings its own app bar, whether it is opened under its title, and
// its permission.
struct ShEntry
{
    QLatin1StringView key;
    QLatin1StringView page;
    QLatin1StringView icon; // empty: a list button
    bool ownAppBar;
    bool titled;
    QLatin1StringView permission;
};

constexpr QLatin1StringView kShSearch{"urun_arama"};

constexpr std::array<ShEntry, 6> kShEntries{{
    {QLatin1StringView("urun_hizmet_olustur"), QLatin1StringView("urun_hizmet_olustur"),
     QLatin1StringView("add"), false, true, perm::stokEkle},
    {kShSearch, QLatin1StringView(), QLatin1StringView("search"), false, false, perm::stokArama},
    {QLatin1StringView("hizmet_ve_urunler"), QLatin1StringView("hizmet_ve_urunler"),
     QLatin1StringView(), true, true, perm::urunler},
    {QLatin1StringView("stok_hareket_gecmisi"), QLatin1StringView("stok_hareket_gecmisi"),
     QLatin1StringView(), true, true, perm::stokGecmisi},
    {QLatin1StringView("urun_fiyat_degisimi"), QLatin1StringView("stok_fiyat_degisimi"),
     QLatin1StringView(), true, true, perm::fiyatDegisimleri},
    {QLatin1StringView("depo_durumlari"), QLatin1StringView("depo_durumlari"), QLatin1StringView(),
     true, false, perm::depoDurumlari},
}};

const ShEntry *shEntry(const QString &key)
{
    for (const ShEntry &entry : kShEntries) {
        if (key == entry.key)
            return &entry;
    }
    return nullptr;
}

// The server's search: the reply as received.
QCoro::Task<core::RestResult> shServerSearch(QString text)
{
    auto api = std::make_shared<StockApi>();
    QCoro::Task<core::RestResult> call = api->stokSearch(std::move(text));
    core::RestResult result = co_await std::move(call);
    co_return result;
}

// The product detail page over the dialog, under the frame's app bar and without a title.
QCoro::Task<> shOpenDetail(QWidget *context, QString productId)
{
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
        createStokDetayPage(productId), context, {.title = QString(), .noAppBar = false});
    co_await std::move(opened);
}

// The records of a search reply: the entries that carry a server class.
QList<QJsonObject> shRecords(const core::RestResult &result)
{
    QList<QJsonObject> records;
    for (const QJsonValue &entry : result.results) {
        const QJsonObject record = entry.toObject();
        if (record.contains(QStringLiteral("__className")))
            records.append(record);
    }
    return records;
}

QString shText(const QJsonObject &record, const char *key)
{
    return report::valueText(record.value(QLatin1String(key)));
}

// A whole-row tap target.
class ShRow final : public QWidget
{
public:
    explicit ShRow(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("stockSearchRow"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

StockHomePage::StockHomePage(PageFactory pages, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("stockHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavTitle)},
                            parent)
    , m_pageFactory(std::move(pages))
{
    if (!m_pageFactory)
        m_pageFactory = &createStockPage;
    mountFrame(this);
}

QList<QWidget *> StockHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<StockHomePage> self(this);
    QList<QWidget *> items;
    for (const ShEntry &entry : kShEntries) {
        const QString key(entry.key);
        const QString permission(entry.permission);
        widget::PageNavButtonBase::OnTab onTab = [guard, self, key](bool, const QString &) {
            if (!self || !guard)
                return;
            if (key == kShSearch)
                self->openSearch(guard);
            else
                self->openEntry(key, guard);
        };
        QWidget *button = nullptr;
        if (!entry.icon.isEmpty())
            button = new widget::SPageNavButtonSecondary(
                {.label = Lang::txt(key),
                 .icon = widget::materialGlyph(QString(entry.icon)),
                 .onTab = std::move(onTab)});
        else
            button = new widget::SPageNavButton(
                Lang::txt(key), widget::materialGlyph(QStringLiteral("format_list_bulleted")),
                std::move(onTab));
        button->setObjectName(key);
        auto *item = new shell::CorePageNavItem(
            button, [this, permission] { return isNotAuthorized(permission); });
        item->setObjectName(key);
        items.append(item);
    }
    return items;
}

QWidget *StockHomePage::body(core::Context, core::BranchSelectorKey)
{
    const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
    return factory ? factory() : new QWidget;
}

void StockHomePage::openEntry(const QString &key, core::Context context)
{
    const ShEntry *entry = shEntry(key);
    if (!entry || !context)
        return;
    QWidget *page = m_pageFactory(QString(entry->page), entry->ownAppBar);
    core::PageOptions options;
    options.noAppBar = entry->ownAppBar;
    if (entry->titled)
        options.title = Lang::txt(key);
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open stock page");
}

void StockHomePage::openSearch(core::Context context)
{
    if (!context)
        return;
    // The body builds the field; the dialog takes it as its footer.
    auto body = std::make_shared<QPointer<StockSearchDialogBody>>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("stok_arama"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("search"), Qt::white, 24);
    options.constraints = QSize(800, 700);
    options.scrollable = false;
    options.onBottomWidget = [body](core::Context, core::DialogRefresh) -> QWidget * {
        return *body ? (*body)->takeFooter() : new QWidget;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [body](core::Context, core::DialogRefresh) -> QWidget * {
            auto *built = new StockSearchDialogBody;
            *body = built;
            return built;
        },
        context, options);
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog) -> QCoro::Task<> {
            co_await std::move(dialog);
        }(std::move(dialog)),
        "stock search dialog");
}

StockSearchDialogBody::StockSearchDialogBody(Search search, OpenDetail openDetail, QWidget *parent)
    : QWidget(parent)
    , m_search(search ? std::move(search) : Search(&shServerSearch))
    , m_openDetail(openDetail ? std::move(openDetail) : OpenDetail(&shOpenDetail))
{
    setObjectName(QStringLiteral("stockSearchDialogBody"));
    m_stack = new QStackedLayout(this);

    m_loadingPanel = widget::loadingPanel(QString(), this);
    m_stack->addWidget(m_loadingPanel);

    m_emptyPanel = new QWidget(this);
    auto *emptyColumn = new QVBoxLayout(m_emptyPanel);
    QLabel *empty = widget::textLabel(Lang::txt(QStringLiteral("urun_bulunamadi")), 20, true,
                                      palette().color(QPalette::WindowText), m_emptyPanel);
    empty->setObjectName(QStringLiteral("stockSearchEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(empty, 1, Qt::AlignCenter);
    m_stack->addWidget(m_emptyPanel);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listPanel = new QWidget;
    m_listColumn = new QVBoxLayout(m_listPanel);
    m_listColumn->setContentsMargins(12, 8, 12, 8);
    m_listColumn->setSpacing(2);
    m_listColumn->addStretch(1);
    scroll->setWidget(m_listPanel);
    m_stack->addWidget(scroll);

    m_footer = new QWidget;
    auto *footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(12, 8, 12, 8);
    m_field = new QLineEdit(m_footer);
    m_field->setObjectName(QStringLiteral("stockSearchField"));
    m_field->setPlaceholderText(Lang::txt(QStringLiteral("urun_hizmet_adi_yazin")));
    widget::enableClearButton(m_field);
    footerRow->addWidget(m_field);

    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDebounceMs);
    connect(m_debounce, &QTimer::timeout, this, &StockSearchDialogBody::startSearch);
    connect(m_field, &QLineEdit::textChanged, this, &StockSearchDialogBody::onTextChanged);

    // The first search, with the empty text, as the dialog opens.
    QTimer::singleShot(0, this, [this] {
        if (m_field)
            m_field->setFocus();
        startSearch();
    });
}

StockSearchDialogBody::~StockSearchDialogBody()
{
    // The footer went to the dialog unless nobody took it.
    if (m_footer && !m_footer->parent())
        delete m_footer;
}

QWidget *StockSearchDialogBody::takeFooter()
{
    return m_footer;
}

QList<QWidget *> StockSearchDialogBody::rows() const
{
    return m_rows;
}

void StockSearchDialogBody::tapRow(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    const QString id = shText(m_results.at(index), "objectId");
    m_picked = id;
    showResults();
    // The detail page opens over the dialog; the dialog keeps its results meanwhile.
    core::fireAndForget(m_openDetail(this, id), "stock detail from search");
}

void StockSearchDialogBody::onTextChanged()
{
    m_debounce->start();
}

void StockSearchDialogBody::startSearch()
{
    m_picked.reset();
    m_loading = true;
    m_stack->setCurrentWidget(m_loadingPanel);
    core::fireAndForget(runSearch(m_field->text()), "stock search");
}

QCoro::Task<> StockSearchDialogBody::runSearch(QString text)
{
    const quint64 generation = m_searches.next();
    const QPointer<StockSearchDialogBody> self(this);
    core::RestResult result;
    bool failed = false;
    QString error;
    try {
        QCoro::Task<core::RestResult> call = m_search(text);
        result = co_await std::move(call);
    } catch (const std::exception &e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    }
    // A closed dialog, or a reply to a search that a later one replaced, changes nothing.
    if (!self || !m_searches.isCurrent(generation))
        co_return;
    m_loading = false;
    if (failed) {
        core::logWarning(lcStockHome).noquote()
            << QStringLiteral("[Stock] search failed: %1").arg(error);
        core::MessageDialog::show(QVariant(error.isEmpty() ? QVariant() : QVariant(error)));
    } else if (!result.success) {
        core::MessageDialog::show(result);
        m_results.clear();
    } else {
        m_results = shRecords(result);
    }
    showResults();
}

void StockSearchDialogBody::showResults()
{
    // A row's own tap shows the results anew from inside its click.
    widget::retireWidgets(m_rows);
    m_rows.clear();
    if (m_results.isEmpty()) {
        m_stack->setCurrentWidget(m_emptyPanel);
        return;
    }
    const QColor text = palette().color(QPalette::WindowText);
    QColor muted = text;
    muted.setAlphaF(0.65);
    for (int index = 0; index < m_results.size(); ++index) {
        const QJsonObject &record = m_results.at(index);
        const QString id = shText(record, "objectId");
        auto *row = new ShRow([this, index] { tapRow(index); }, m_listPanel);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        line->setSpacing(8);
        if (m_picked && *m_picked == id) {
            QLabel *arrow = widget::iconLabel(QGuiApplication::isRightToLeft()
                                                  ? QStringLiteral("arrow_back")
                                                  : QStringLiteral("arrow_forward"),
                                              tmpl::Template::colorGreen(), 20, row);
            arrow->setObjectName(QStringLiteral("stockSearchPicked"));
            line->addWidget(arrow);
        }
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        QLabel *name = widget::textLabel(shText(record, "productName"), 14, true, text, row);
        name->setObjectName(QStringLiteral("stockSearchName"));
        column->addWidget(name);
        const QString barcode = shText(record, "productBarcode");
        if (!barcode.isEmpty())
            column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("barkod")) +
                                                    QStringLiteral(": ") + barcode,
                                                12, false, muted, row));
        const QString code = shText(record, "stockCode");
        if (!code.isEmpty())
            column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("stok_kod")) +
                                                    QStringLiteral(": ") + code,
                                                12, false, muted, row));
        line->addLayout(column, 1);
        QLabel *price =
            widget::textLabel(tmpl::Template::toMoney(record.value(QStringLiteral("productPrice"))),
                              14, true, text, row);
        price->setObjectName(QStringLiteral("stockSearchPrice"));
        line->addWidget(price);
        m_listColumn->insertWidget(m_listColumn->count() - 1, row);
        m_rows.append(row);
    }
    m_stack->setCurrentIndex(2);
}

} // namespace stock
