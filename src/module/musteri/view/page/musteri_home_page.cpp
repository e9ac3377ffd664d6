/*
 * Builds the customers home: a column of navigation entries and a body of customer figures for the
 * chosen branch. Entries lead to openEntry, which starts a coroutine that opens a page; saving a
 * new customer there refreshes the figures. The content's query fetches the figures into m_data,
 * and getBody and its panels draw from m_data alone, so a query has to finish before the body
 * shows its numbers. Widgets are held through QPointers across waits, and a query counter keeps
 * late replies from overwriting newer figures.
 */
#include "module/musteri/view/page/musteri_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/musteri_constants.h"
#include "module/musteri/public/customer_entry_pages.h"
#include "module/musteri/view/report/musteri_sorgula_page.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/page_nav_button.h"
#include "widget/chart/pie_chart.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace musteri {

using core::Lang;

namespace {

Q_LOGGING_CATEGORY(lcMusteriHome, "stravon.musteri.home")

const QString kHomeNewCustomer = QStringLiteral("yeni_musteri");
// This key and kHomeNewCustomer must match the keys in navEntries, because openEntry compares
// against them. A key that matches neither is opened as a named page.
const QString kHomeQuery = QStringLiteral("kullanici_listesi_sorgula");
const QString kHomeListIcon = QStringLiteral("format_list_bulleted");

constexpr int kHomeGap = 10;
constexpr int kHomeChartHeight = 300;
constexpr int kHomeBarHeight = 14;
// Minimum height of the picture cell. With a 40-pixel avatar centred in it, 10 pixels stay free
// above and below.
constexpr int kHomeAvatarBox = 60;
constexpr int kHomeAvatarSize = 40;

// Logged outside the coroutines: the logging macro's local would live in their frames.
void logHomeResult(const QVariant &value)
{
    qCInfo(lcMusteriHome).noquote() << "donenSonuc" << value.toString();
}

bool homeNotAuthorized(const QString &key)
{
    // True means the permission is missing, so callers leave the matching part out.
    return core::AccountService::yetkiHatasi(QString(kModuleName), key);
}

QCoro::Task<> homeOpenNewCustomer(QPointer<MusteriHomePage> home, QPointer<QWidget> context)
{
    if (!context)
        co_return;
    QWidget *form = createMusteriOlusturPage(context.data());
    core::PageOptions options;
    options.title = Lang::txt(kHomeNewCustomer);
    options.noAppBar = false;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(form, context.data(), options);
    const QVariant closedWith = co_await std::move(opened);
    logHomeResult(closedWith);
    // Only a saved customer changes the figures; leaving the form does not.
    const bool saved = closedWith.typeId() == QMetaType::Bool && closedWith.toBool();
    // `saved` also requires a real bool, since toBool alone would turn the text "true" into true.
    // `home` is tested only after the wait, as the page may have closed while the form was open.
    if (saved && home)
        home->refreshContent();
}

QCoro::Task<> homeOpenQuery(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new MusteriSorgula, context.data(), options);
    co_await std::move(opened);
}

// `key` is taken by value so that the coroutine frame owns it for as long as the page is open. It
// serves both as the route name and as the translation key of the title.
QCoro::Task<> homeOpenRoute(QPointer<QWidget> context, QString key)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = Lang::txt(key);
    QCoro::Task<QVariant> opened = core::Manager::openNamedPage(context.data(), key, options);
    co_await std::move(opened);
}

QCoro::Task<> homeOpenProfile(QPointer<QWidget> context, QString objectId, QString name)
{
    // A record without an id has no profile to open, so a click on its name does nothing.
    if (!context || objectId.isEmpty())
        co_return;
    // Extra-small and small windows get the fixed profile title; wider ones show the customer's
    // name.
    const bool narrow = tmpl::Template::isResponsiveSize(context.data(), QStringLiteral("xs")) ||
                        tmpl::Template::isResponsiveSize(context.data(), QStringLiteral("sm"));
    const QString title = narrow ? Lang::txt(QStringLiteral("profil_sayfasi")) : name;
    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context.data(), objectId, title);
    co_await std::move(opened);
}

QLabel *homeTitle(const QString &key, QWidget *parent)
{
    auto *title = new QLabel(Lang::txt(key), parent);
    title->setFont(widget::style::font(15, 600));
    title->setWordWrap(true);
    return title;
}

// A pie chart of customer counts, titled, in a content panel.
QWidget *homePieChart(const QString &objectName, const QString &titleKey,
                      const QList<widget::PieChartGroupData> &slices)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(homeTitle(titleKey, holder));
    auto *chart = new widget::PieChart(holder);
    chart->setObjectName(objectName);
    chart->setFixedHeight(kHomeChartHeight);
    QList<widget::PieSlice> pieSlices;
    // The labels are the server's texts, isolated so that a right-to-left page keeps "55+".
    for (const widget::PieChartGroupData &slice : slices)
        pieSlices.append(
            {QChar(0x2068) + slice.label + QChar(0x2069), double(slice.count), QColor()});
    chart->setSlices(pieSlices);
    column->addWidget(chart);
    auto *panel = new widget::SContentPrimaryContainer(holder);
    // The panel's name derives from the chart's: "yasDagilimiChart" sits in
    // "yasDagilimiChartPanel".
    panel->setObjectName(objectName + QStringLiteral("Panel"));
    return panel;
}

// A count line of the women-and-men panel.
QLabel *homeCountLabel(const QString &objectName, const QString &labelKey, int count,
                       QWidget *parent)
{
    auto *label = new QLabel(
        homeCountLine(Lang::txt(labelKey), count, Lang::txt(QStringLiteral("kisi"))), parent);
    label->setObjectName(objectName);
    label->setFont(widget::style::font(14, 500));
    return label;
}

// The cells of one of the last 30 customers.
QList<widget::TableCell> homeCustomerRow(QWidget *context, const QVariant &item, int)
{
    // The cells are appended in the order of the headers in lastCustomersPanel: branch, picture,
    // phone, name, date. Changing the order here without changing it there puts values under the
    // wrong heading.
    const QJsonObject record = item.toJsonObject();
    const Qt::Alignment centred = Qt::AlignCenter;
    const QString name = record.value(QStringLiteral("uname")).toString();
    const QString avatarUrl = record.value(QStringLiteral("avatarUrl")).toString();
    const bool isWoman = record.value(QStringLiteral("isWoman")).toBool();
    const QString phone = record.value(QStringLiteral("gsmNo")).toString();
    const QString objectId = record.value(QStringLiteral("objectId")).toString();
    const QPointer<QWidget> where(context);

    QList<widget::TableCell> cells;
    cells.append({homeBranchName(record), {}, centred, {}});

    widget::TableCell picture{name, {}, centred, {}};
    // The factory captures its values by copy, because it can run after this function has returned
    // and `record` is gone.
    picture.widget = [avatarUrl, name, isWoman] {
        auto *box = new QWidget;
        box->setMinimumSize(kHomeAvatarSize, kHomeAvatarBox);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new widget::SAvatar(avatarUrl, name, isWoman, kHomeAvatarSize, kHomeAvatarSize), 0,
            Qt::AlignCenter);
        return box;
    };
    cells.append(picture);

    // A missing number becomes a plain dash without a button, so there is nothing to click or
    // copy.
    if (phone.isEmpty()) {
        cells.append({QStringLiteral("-"), {}, centred, {}});
    } else {
        widget::TableCell copy{phone, {}, centred, {}};
        copy.widget = [phone] {
            auto *button = new QPushButton(tmpl::Template::phoneInText(phone));
            button->setObjectName(QStringLiteral("son30Gsm"));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setFont(widget::style::font(11));
            button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;}")
                                      .arg(widget::style::scheme().primary.name()));
            // The label shows the formatted number, while the click copies the number as stored in
            // the record. Using the button as context object ends the connection when the button
            // is deleted.
            QObject::connect(button, &QPushButton::clicked, button,
                             [button, phone] { widget::Template::copy(button, phone); });
            return button;
        };
        cells.append(copy);
    }

    widget::TableCell nameCell{name, {}, Qt::AlignLeading | Qt::AlignVCenter, {}};
    nameCell.widget = [name, objectId, where] {
        auto *button = new QPushButton(name);
        button->setObjectName(QStringLiteral("son30Ad"));
        button->setFlat(true);
        button->setFont(widget::style::font(13));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton{text-align:left;padding:0 6px;border:none;color:%1;}")
                .arg(widget::style::scheme().onSurface.name()));
        // `where` may have become null by the time of the click; homeOpenProfile tests it before
        // opening anything.
        QObject::connect(button, &QPushButton::clicked, button, [name, objectId, where] {
            core::fireAndForget(homeOpenProfile(where, objectId, name),
                                "member profile from the customers home");
        });
        return button;
    };
    cells.append(nameCell);

    cells.append({homeRegistrationDate(record), {}, centred, {}});
    return cells;
}

} // namespace

// --- MusteriHomePage ---------------------------------------------------------------------------

MusteriHomePage::MusteriHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("musteriHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission)},
                            parent)
{
    // The object is already a MusteriHomePage here, so virtual calls made from inside mountFrame
    // reach this class's overrides. During the base constructor they would not.
    mountFrame(this);
}

QList<MusteriHomeNavEntry> MusteriHomePage::navEntries()
{
    // Shorthand for the entries that share the list icon. The new customer entry is written out
    // because it has its own icon and takes its permission from a constant.
    const auto entry = [](const char *key, const char *permission) {
        return MusteriHomeNavEntry{QString::fromLatin1(key), kHomeListIcon,
                                   QString::fromLatin1(permission)};
    };
    // The buttons appear in this order. Each key is used as label, object name and target in
    // openEntry, so renaming one changes all three. Permissions may repeat: "st_tum_aboneler"
    // governs three entries, which appear or disappear together for a user.
    return {
        {kHomeNewCustomer, QStringLiteral("add"), QString(kPermUserAdd)},
        entry("kullanici_listesi_sorgula", "st_tum_aboneler"),
        entry("tum_musteriler", "st_tum_aboneler"),
        entry("a_z_musteriler", "azmusteriler"),
        entry("mesleklerden_musteriler", "mesleklerMusteriler"),
        entry("gruplardan_musteriler", "gruplarMusteriler"),
        entry("dogum_tarihine_gore", "dogumtarihindenMusteriler"),
        entry("kayit_tarihine_gore", "st_tum_aboneler"),
        entry("potansiyel_musteriler", "potansiyelMusteriler"),
        entry("silinen_musteriler", "silinenMusteriler"),
        entry("kangrubundan_musteriler", "kanGrubundanMusteriler"),
        entry("rfid_kart_kullanicilari", "rfidKartKullanicilari"),
        entry("mobil_tanimli_kullanicilari", "mobilTanimliKullanicilar"),
    };
}

QList<QWidget *> MusteriHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    QList<QWidget *> items;
    for (const MusteriHomeNavEntry &entry : navEntries()) {
        // Copied out of `entry`, since the tap handler outlives the list returned by navEntries.
        const QString key = entry.key;
        const auto onTap = [this, key, guard](bool, const QString &) {
            if (guard)
                openEntry(key, guard);
        };
        widget::PageNavButtonBase *button = nullptr;
        // Adding a customer gets the secondary button style, which sets it apart from the entries
        // that open lists.
        if (key == kHomeNewCustomer)
            button = new widget::SPageNavButtonSecondary({.label = Lang::txt(key),
                                                          .icon = widget::materialGlyph(entry.icon),
                                                          .onTab = onTap});
        else
            button = new widget::SPageNavButton(Lang::txt(key), widget::materialGlyph(entry.icon),
                                                onTap);
        button->setObjectName(key);
        const QString permission = entry.permission;
        // The permission is passed as a callable and not as a finished answer, so the item can ask
        // again whenever it needs to.
        auto *item = new shell::CorePageNavItem(
            button, [this, permission] { return isNotAuthorized(permission); });
        // The item and its button carry the same object name, so a lookup by name has to give the
        // type as well.
        item->setObjectName(key);
        items.append(item);
    }
    return items;
}

QWidget *MusteriHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    if (isNotAuthorized(QStringLiteral("homeContent"))) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        // The no-permission view comes from a factory that may be unset; a blank widget then keeps
        // the result from being null.
        built = factory ? factory() : new QWidget;
    } else {
        built = new MusteriHomePageContent(std::move(key));
    }
    // This can be the no-permission widget as well as a MusteriHomePageContent, so code that uses
    // m_body as the content has to check its type first.
    m_body = built;
    return built;
}

void MusteriHomePage::openNewCustomer(core::Context context)
{
    core::fireAndForget(
        homeOpenNewCustomer(QPointer<MusteriHomePage>(this), QPointer<QWidget>(context)),
        "new customer from the customers home");
}

void MusteriHomePage::openEntry(const QString &key, core::Context context)
{
    // The new customer form and the query page are built directly; the remaining keys go through
    // the named routes.
    if (key == kHomeNewCustomer) {
        openNewCustomer(context);
        return;
    }
    if (key == kHomeQuery) {
        core::fireAndForget(homeOpenQuery(QPointer<QWidget>(context)),
                            "customer query from the customers home");
        return;
    }
    core::fireAndForget(homeOpenRoute(QPointer<QWidget>(context), key),
                        "customer list from the customers home");
}

// --- MusteriHomeShareBar -----------------------------------------------------------------------

MusteriHomeShareBar::MusteriHomeShareBar(double share, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_share(std::clamp(share, 0.0, 1.0))
    , m_color(std::move(color))
{
    setFixedHeight(kHomeBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The share was clamped to 0 to 1 in the initializer list, so a value such as 1.2 is already
    // 1.0 when the label is made.
    setToolTip(label());
    // paintEvent reads the scheme on each call, so a repaint is enough to pick up a new theme. The
    // fill colour is the exception: it stays as given to the constructor.
    widget::style::followTheme(this);
}

QSize MusteriHomeShareBar::sizeHint() const
{
    return {200, kHomeBarHeight};
}

QSize MusteriHomeShareBar::minimumSizeHint() const
{
    return {40, kHomeBarHeight};
}

void MusteriHomeShareBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the one-pixel outline, centred on the path,
    // stays inside the widget. At a height of 14 the box is 13 high and the radius 6.5, which
    // makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    QPainterPath track;
    track.addRoundedRect(box, radius, radius);
    const widget::SchemeColors colors = widget::style::scheme();
    painter.fillPath(track, colors.primaryContainerOrPrimary());
    // A light container on a light panel: the outline keeps the whole bar in view.
    painter.setPen(QPen(widget::style::withOpacity(colors.primary, 0.35), 1));
    painter.drawPath(track);
    if (m_share > 0) {
        // For a widget 200 wide the box is 199, so a share of 0.25 fills 49.75 pixels.
        const qreal width = box.width() * m_share;
        QRectF filled(box.left(), box.top(), width, box.height());
        // Under right-to-left the fill keeps its width but grows from the right edge.
        if (isRightToLeft())
            filled.moveRight(box.right());
        painter.save();
        // Clipping matters for small shares. A fill 4 pixels wide and 13 high is a thin ellipse
        // that would stick out past the round end of the track.
        painter.setClipPath(track);
        QPainterPath fill;
        fill.addRoundedRect(filled, radius, radius);
        painter.fillPath(fill, m_color);
        // Drops the clip again, so the label drawn next is not cut by it.
        painter.restore();
    }
    painter.setFont(widget::style::font(10, 600));
    // The text lies partly on the track and partly on the fill, so its colour follows the scheme's
    // darkness and not either of the two.
    painter.setPen(colors.dark ? QColor(Qt::white) : QColor(0x21, 0x21, 0x21));
    painter.drawText(box, Qt::AlignCenter, label());
}

// --- MusteriHomePageContent --------------------------------------------------------------------

MusteriHomePageContent::MusteriHomePageContent(core::BranchSelectorKey key, LoadSource source,
                                               QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_source(std::move(source))
    , m_provider(std::make_shared<MusteriProvider>())
{
    setObjectName(QStringLiteral("musteriHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Runs last, when the key, the source and the provider that query reads are already set. The
    // result may be null, in which case the content stays empty.
    m_frame = build();
    if (m_frame)
        layout->addWidget(m_frame);
}

MusteriHomePageContent::~MusteriHomePageContent()
{
    // The selector calls back into this object; it goes first, and a reply still on its way
    // finds no current query.
    m_queries.invalidate();
    // Deleted here in the body, while m_queries and m_data still exist. Left to QWidget's
    // destructor, the frame would go only after these members were destroyed. A null frame is fine
    // for delete.
    delete m_frame;
}

widget::BranchSelectorWidget *MusteriHomePageContent::selector() const
{
    // Null when there is no frame or when the frame is some other widget, so callers have to
    // check.
    return qobject_cast<widget::BranchSelectorWidget *>(m_frame);
}

QCoro::Task<core::RestResult>
MusteriHomePageContent::query(std::optional<core::ServerRecord> branch)
{
    const QPointer<MusteriHomePageContent> self = this;
    // The number is taken before the wait, so the order of the calls decides and not the order of
    // the replies. If branch A is asked for as number 5 and branch B as number 6, a late reply for
    // A finds 5 out of date and leaves B's figures alone.
    const quint64 generation = m_queries.next();
    // Stays empty when no branch is given, and is passed on in that form.
    std::optional<QString> branchId;
    if (branch)
        branchId = branch->objectId();
    // Both travel in the frame: the content may go while the reply is on its way.
    const LoadSource source = m_source;
    const std::shared_ptr<MusteriProvider> provider = m_provider;
    core::RestResult result;
    // A source given to the constructor replaces the provider's request entirely.
    if (source) {
        QCoro::Task<core::RestResult> request = source(branchId);
        result = co_await std::move(request);
    } else {
        QCoro::Task<core::RestResult> request = provider->pageMusteriler(branchId);
        result = co_await std::move(request);
    }
    // A newer query (another branch, a retry, a refresh) owns the figures now: this reply,
    // successful or not, leaves them as they are.
    if (!self || !m_queries.isCurrent(generation))
        co_return result;
    // Cleared before the outcome is known: after a failure both charts drop out, since getBody
    // skips empty lists, while the counts and the last customers keep their earlier values. A
    // success replaces m_data as a whole.
    m_data.yasAraliklari.clear();
    m_data.mevsimler.clear();
    if (result.success)
        m_data = readMusteriHome(result.result.toObject());
    co_return result;
}

QWidget *MusteriHomePageContent::kadinErkekYogunluk(core::Context) const
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *firstLine = new QHBoxLayout;
    firstLine->addWidget(
        homeCountLabel(QStringLiteral("kadinLine"), QStringLiteral("kadin"), m_data.kadin, holder));
    // The total shares its line with the women's count, so it is held to one line whose font can
    // shrink from 14 to 9. The stretch given when it is added hands it the width the count leaves
    // over.
    auto *total =
        new widget::ShrinkLabel(homeCountLine(Lang::txt(QStringLiteral("toplam_musteri_sayisi")),
                                              m_data.toplam, Lang::txt(QStringLiteral("kisi"))),
                                holder);
    total->setObjectName(QStringLiteral("toplamLine"));
    total->setMaxLines(1);
    total->setFontSizeRange(9, 14);
    total->setWeight(500);
    total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    firstLine->addWidget(total, 1);
    column->addLayout(firstLine);

    // Both bars take their share from `toplam`, not from the sum of the two counts, so nothing
    // here relies on women and men adding up to the total.
    auto *women = new MusteriHomeShareBar(homeShare(m_data.kadin, m_data.toplam),
                                          widget::SAvatar::accentColor(true), holder);
    women->setObjectName(QStringLiteral("kadinBar"));
    column->addWidget(women);
    column->addSpacing(4);
    column->addWidget(
        homeCountLabel(QStringLiteral("erkekLine"), QStringLiteral("erkek"), m_data.erkek, holder));
    auto *men = new MusteriHomeShareBar(homeShare(m_data.erkek, m_data.toplam),
                                        widget::SAvatar::accentColor(false), holder);
    men->setObjectName(QStringLiteral("erkekBar"));
    column->addWidget(men);

    auto *panel = new widget::SContentPrimaryContainer(holder);
    panel->setObjectName(QStringLiteral("kadinErkekPanel"));
    return panel;
}

QWidget *MusteriHomePageContent::lastCustomersPanel(core::Context) const
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(homeTitle(QStringLiteral("son_30_musteri"), holder));
    // Without customers the panel still appears, with its title but no table.
    if (!m_data.son30Musteri.isEmpty()) {
        QList<QVariant> items;
        // Each record travels as a QJsonObject inside a QVariant, which is the form
        // homeCustomerRow unpacks with toJsonObject.
        for (const QJsonValue &record : m_data.son30Musteri)
            items.append(QVariant::fromValue(record.toObject()));
        const auto header = [](const char *key, Qt::Alignment alignment) {
            return widget::TableCell{Lang::txt(QString::fromLatin1(key)), {}, alignment, {}};
        };
        const QList<widget::TableCell> headers{
            header("sube", Qt::AlignCenter),  header("resim", Qt::AlignCenter),
            header("gsm", Qt::AlignCenter),   header("ad", Qt::AlignLeading | Qt::AlignVCenter),
            header("tarih", Qt::AlignCenter),
        };
        // The two width lists, the headers and the cells of homeCustomerRow each have five entries
        // in the same order, so a new column needs a change in all four. The width lists differ
        // only in the name column, 0 in the first and 200 in the second.
        auto *table = new widget::ResponsiveTable(
            {widget::TableSize(100), widget::TableSize(50), widget::TableSize(140),
             widget::TableSize(0), widget::TableSize(100)},
            headers, items,
            {widget::TableSize(100), widget::TableSize(50), widget::TableSize(140),
             widget::TableSize(200), widget::TableSize(100)},
            &homeCustomerRow);
        table->setObjectName(QStringLiteral("son30Table"));
        column->addWidget(table);
    }
    auto *panel = new widget::SContentPrimaryContainer(holder);
    panel->setObjectName(QStringLiteral("son30Panel"));
    return panel;
}

// The reply object is ignored: query has already parsed the figures into m_data, and the panels
// read them there.
QWidget *MusteriHomePageContent::getBody(core::Context context, QJsonObject)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("musteriHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHomeGap);

    auto *gridHost = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(gridHost);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(kHomeGap, kHomeGap);
    grid->addWidget(kadinErkekYogunluk(context), widget::GridSpan{.xs = 12});
    // A chart takes all 12 columns on the smallest windows and 6 from md up, where the two fit
    // side by side. If one is left out, the other keeps its half width.
    const widget::GridSpan half{.xs = 12, .md = 6};
    // The age chart needs both the permission and some data; an empty list would leave a titled
    // panel with nothing in it.
    if (!homeNotAuthorized(QStringLiteral("musteriYasAraliklari")) &&
        !m_data.yasAraliklari.isEmpty())
        grid->addWidget(homePieChart(QStringLiteral("yasDagilimiChart"),
                                     QStringLiteral("yas_dagilimi"), m_data.yasAraliklari),
                        half);
    if (!m_data.mevsimler.isEmpty())
        grid->addWidget(homePieChart(QStringLiteral("mevsimChart"),
                                     QStringLiteral("mevsime_gore_kayit"), m_data.mevsimler),
                        half);
    column->addWidget(gridHost);

    if (!homeNotAuthorized(QStringLiteral("st_son30_musteri")))
        column->addWidget(lastCustomersPanel(context));
    // Takes up spare height below the panels, so they stay at the top when the page is taller than
    // its content.
    column->addStretch(1);
    return body;
}

} // namespace musteri
