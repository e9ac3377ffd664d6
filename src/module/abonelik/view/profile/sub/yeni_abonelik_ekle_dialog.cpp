/*
 * Lets staff choose one package and passes it on to a sale dialog. YeniAbonelikEkleDialog::open
 * filters the packages, shows a PackageChoiceDialog, waits in a coroutine until it has finished,
 * and then awaits the sale, whose result it returns. Inside the picker, the drop-down and the
 * button list lead to the same end, closeWith holding a QJsonObject, while the close button hands
 * over an empty value. The button list is rebuilt from m_packets at each change of the search
 * text; the drop-down is filled once. Widgets can vanish during a wait, so they are held through
 * QPointer and checked afterwards.
 */
#include "module/abonelik/view/profile/sub/yeni_abonelik_ekle_dialog.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "module/abonelik/view/profile/sub/yeni_abonelik_satis_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace {

constexpr int kPickerToastMs = 2000;

// Builds the drop-down text from the name and, where present, category and branch. A packet named
// "Gold" with category name "Fitness" and branchName "Merkez" gives "Gold (Fitness) — Merkez". A
// category or branch that is missing or not an object adds nothing.
QString pickerEntryLabel(const QJsonObject &packet)
{
    QString label = packet.value(QLatin1String("name")).toString();
    const QJsonValue category = packet.value(QLatin1String("category"));
    if (category.isObject())
        label += QStringLiteral(" (") +
                 category.toObject().value(QLatin1String("name")).toString() + QLatin1Char(')');
    const QJsonValue branch = packet.value(QLatin1String("branch"));
    if (branch.isObject())
        label +=
            QStringLiteral(" — ") + branch.toObject().value(QLatin1String("branchName")).toString();
    return label;
}

// A red toast over the picker's context, while it is still there.
void showPickerNotice(QWidget *context, const char *key)
{
    if (context)
        widget::ToastLayer::of(context)->show(Lang::txt(QString::fromLatin1(key)),
                                              tmpl::Template::colorRed(), kPickerToastMs);
}

} // namespace

PackageChoiceDialog::PackageChoiceDialog(QWidget *window, bool renewal, QList<QJsonObject> packets)
    : core::OverlayDialog(window, false)
    , m_packets(std::move(packets))
    , m_search(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("packageChoiceDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const int width =
        int(tmpl::Template::getResponsiveWidth(window, 4, {.sm = 12, .lg = 4, .xl = 3}));
    // The upper bound is itself held at 300 or more, because std::clamp needs its high limit not
    // to be below its low one. A window 310 wide would give 286, which is raised to 300; without a
    // window the limit is 420 - 24 = 396.
    card()->setFixedWidth(
        std::clamp(width, 300, std::max(300, (window ? window->width() : 420) - 24)));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(18, 14, 12, 16);
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    auto *title = widget::textLabel(
        Lang::txt(renewal ? QStringLiteral("paketi_yenile") : QStringLiteral("abonelik_paketleri")),
        17, true, colors.onSurface, card());
    title->setObjectName(QStringLiteral("packageChoiceTitle"));
    title->setAlignment(widget::lineStart());
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(card());
    close->setObjectName(QStringLiteral("packageChoiceClose"));
    close->setAutoRaise(true);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface));
    connect(close, &QToolButton::clicked, this, [this] { closeWith(QVariant()); });
    m_close = close;
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    QList<widget::SDropDownModel> entries;
    // The entry's id is its position in m_packets, which chooseFromDropDown uses to find the
    // packet again. Packages with equal names stay distinct, and m_packets must keep its order
    // while the dialog lives.
    for (int i = 0; i < m_packets.size(); ++i)
        entries.append({QString::number(i), pickerEntryLabel(m_packets.at(i))});
    widget::SDropDown::Options dropOptions;
    dropOptions.bosEkle = true;
    dropOptions.emptyLabel = Lang::txt(QStringLiteral("paket_secimi_yapin"));
    // An empty selection arrives as nullopt and is ignored, so the dialog stays open until a
    // package is picked.
    m_dropDown = new widget::SDropDown(
        entries,
        [this](std::optional<widget::SDropDownModel> entry) {
            if (entry)
                chooseFromDropDown(entry->objectId.toInt());
        },
        QVariant(), dropOptions, card());
    m_dropDown->setObjectName(QStringLiteral("packageChoiceDropDown"));
    column->addWidget(m_dropDown);

    auto *orText =
        widget::textLabel(Lang::txt(QStringLiteral("yada")), 20, true, colors.onSurface, card());
    orText->setAlignment(Qt::AlignCenter);
    column->addWidget(orText);

    widget::STextInput::Options search;
    search.hintText = QStringLiteral("paket_adi_yazin");
    auto *input = new widget::STextInput(m_search, search, card());
    input->setObjectName(QStringLiteral("packageChoiceSearch"));
    m_searchInput = input;
    column->addWidget(input);
    connect(m_search, &widget::TextController::textChanged, this,
            &PackageChoiceDialog::rebuildList);

    auto *scroll = new QScrollArea(card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(2);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    cardLayout()->addLayout(column);
    // The first fill has to come after m_listColumn is set, since rebuildList clears and fills
    // that layout.
    rebuildList();
}

// Cuts the packets by the search text first and groups what is left, then lays out a heading and
// one flat button per packet for each group.
void PackageChoiceDialog::rebuildList()
{
    // Removes the old headings, buttons and the closing stretch; otherwise every search would add
    // a second list below the first.
    widget::clearLayout(m_listColumn);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QList<CatalogueGroup> groups = groupCatalogue(searchPackets(m_packets, m_search->text()));
    for (const CatalogueGroup &group : groups) {
        auto *heading = new QWidget(m_list);
        heading->setObjectName(QStringLiteral("packageChoiceGroup"));
        // Kept as a property so that groupTitles can read the title from the heading without
        // searching its child labels.
        heading->setProperty("title", group.title);
        auto *row = new QHBoxLayout(heading);
        row->setContentsMargins(0, 8, 0, 2);
        row->addWidget(
            widget::iconLabel(QStringLiteral("local_offer"), colors.primary, 16, heading));
        auto *title = widget::textLabel(group.title, 14, true, colors.primary, heading);
        title->setAlignment(widget::lineStart());
        row->addWidget(title, 1);
        m_listColumn->addWidget(heading);
        for (const QJsonObject &packet : group.packets) {
            auto *button = new QPushButton(packet.value(QLatin1String("name")).toString(), m_list);
            button->setObjectName(QStringLiteral("packageChoiceButton"));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            // Style sheets name a physical side for text-align, so the side is chosen here from
            // the layout direction.
            button->setStyleSheet(
                QStringLiteral("QPushButton { text-align: %1; padding: 6px 8px; color: %2;"
                               " background: transparent; border: none; border-radius: 4px; }"
                               " QPushButton:hover { background: %3; }")
                    .arg(layoutDirection() == Qt::RightToLeft ? QStringLiteral("right")
                                                              : QStringLiteral("left"),
                         widget::cssColor(colors.onSurface),
                         widget::cssColor(widget::style::withOpacity(colors.primary, 0.1))));
            // The packet is captured by value because the groups are local to this method and are
            // gone by the time a button is clicked.
            connect(button, &QPushButton::clicked, this,
                    [this, packet] { closeWith(QVariant::fromValue(packet)); });
            m_listColumn->addWidget(button);
        }
    }
    m_listColumn->addStretch(1);
}

// Reads the layout rather than a separate list, so the order is that of the screen. Headings are
// told apart by object name, and the stretch at the end has no widget, hence the null check.
QList<QWidget *> PackageChoiceDialog::packageButtons() const
{
    QList<QWidget *> buttons;
    for (int i = 0; i < m_listColumn->count(); ++i) {
        QWidget *widget = m_listColumn->itemAt(i)->widget();
        if (widget && widget->objectName() == u"packageChoiceButton")
            buttons.append(widget);
    }
    return buttons;
}

QStringList PackageChoiceDialog::groupTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_listColumn->count(); ++i) {
        QWidget *widget = m_listColumn->itemAt(i)->widget();
        if (widget && widget->objectName() == u"packageChoiceGroup")
            titles.append(widget->property("title").toString());
    }
    return titles;
}

QStringList PackageChoiceDialog::dropDownEntries() const
{
    QStringList labels;
    for (const widget::SDropDownModel &entry : m_dropDown->shownEntries()) {
        // An entry without an id stands for no package and is left out.
        if (!entry.objectId.isEmpty())
            labels.append(entry.label);
    }
    return labels;
}

void PackageChoiceDialog::chooseFromDropDown(int index)
{
    // With three packets the indexes 0 to 2 are accepted; others do nothing and leave the dialog
    // open.
    if (index >= 0 && index < m_packets.size())
        closeWith(QVariant::fromValue(m_packets.at(index)));
}

// With a renewed pack whose "isCreditable" is true, packets A (true), B (false) and C (true) are
// cut to A and C, in their original order. The result can be empty even though the input was not,
// which open() reports with its own message.
QList<QJsonObject>
YeniAbonelikEkleDialog::offeredPackets(const QList<QJsonObject> &packets,
                                       const std::optional<QJsonObject> &renewedPack)
{
    if (!renewedPack)
        return packets;
    const bool session = renewedPack->value(QLatin1String("isCreditable")).toBool(false);
    QList<QJsonObject> offered;
    for (const QJsonObject &packet : packets) {
        if (catalogueIsCreditable(packet) == session)
            offered.append(packet);
    }
    return offered;
}

QCoro::Task<bool> YeniAbonelikEkleDialog::open(QWidget *context, QList<QJsonObject> packets,
                                               core::ServerRecord member,
                                               std::optional<QJsonObject> renewedPack,
                                               SaleDialogOpener saleDialog)
{
    // The coroutine goes on after the caller has returned, so the context is watched through this
    // pointer and checked again before the sale dialog is opened.
    const QPointer<QWidget> guard(context);
    if (packets.isEmpty()) {
        showPickerNotice(guard, "goruntulenecek_paket_bulunamadi");
        co_return false;
    }
    const QList<QJsonObject> offered = offeredPackets(packets, renewedPack);
    if (offered.isEmpty()) {
        showPickerNotice(guard, "yenileme_icin_uygun_paket_yok");
        co_return false;
    }
    QPointer<PackageChoiceDialog> dialog = new PackageChoiceDialog(
        context ? context->window() : nullptr, renewedPack.has_value(), offered);
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    // The value must be read before deleteLater. If the dialog was destroyed with its window, an
    // empty value stands in and the result is false.
    const QVariant value = dialog ? dialog->value() : QVariant();
    if (dialog)
        dialog->deleteLater();
    // canConvert alone would also accept other types that can be turned into an object, so the
    // stored type has to be QJsonObject exactly.
    if (!guard || !value.canConvert<QJsonObject>() || value.typeId() != QMetaType::QJsonObject)
        co_return false;
    // Held as a local of the coroutine, so the callable lives until the sale it started has
    // finished.
    const SaleDialogOpener opener =
        saleDialog ? saleDialog : SaleDialogOpener(&YeniAbonelikSatisDialog::open);
    QCoro::Task<bool> sale = opener(guard, value.toJsonObject(), renewedPack, member);
    co_return co_await std::move(sale);
}

} // namespace abonelik
