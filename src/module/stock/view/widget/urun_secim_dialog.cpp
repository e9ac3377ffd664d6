/*
 * Builds a window-modal card for choosing a product, with a search field above the product that is
 * chosen at the moment. The constructor looks up the bound id in the given list and lays
 * everything out once; a pick in the search closes the dialog, so the product card is not
 * refreshed afterwards. The static coroutine opens the dialog, suspends until it finishes and
 * hands the closing value to the caller. Both close buttons reject, which reaches the caller as an
 * empty optional.
 */
#include "module/stock/public/urun_secim_dialog.h"

#include "core/i18n/lang.h"
#include "module/stock/public/stock_search.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

using core::Lang;

namespace {

// The parent must not be null, because its device pixel ratio is read here to render a sharp
// pixmap. The ratio is taken once, at creation. The label is owned by the parent.
QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    return label;
}

// A price that is missing or is not a JSON number is shown as "0".
QString priceText(const QJsonObject &product)
{
    const QJsonValue price = product.value(QStringLiteral("productPrice"));
    if (!price.isDouble())
        return QStringLiteral("0");
    const double value = price.toDouble();
    // The cast cuts off the fraction, so the comparison holds only for whole amounts: 150.0
    // becomes 150, matches and is printed as "150", while 149.5 becomes 149, differs and goes to
    // the money format.
    return value == qint64(value) ? QString::number(qint64(value)) : tmpl::Template::toMoney(value);
}

} // namespace

// The product list is only searched here and is not kept. An id without a match leaves m_selected
// empty, so the dialog shows its "nothing selected" state although m_selectedId still holds the
// id.
UrunSecimDialog::UrunSecimDialog(QWidget *window, const QString &title,
                                 std::optional<QString> boundId, QList<QJsonObject> urunler)
    : core::OverlayDialog(window, true)
    , m_selectedId(std::move(boundId))
{
    setObjectName(QStringLiteral("urunSecimDialog"));
    // boundId was moved into m_selectedId by the initializer list, so from here on only the member
    // may be read.
    if (m_selectedId) {
        for (const QJsonObject &urun : std::as_const(urunler)) {
            if (urun.value(QStringLiteral("objectId")).toString() == *m_selectedId) {
                m_selected = urun;
                // Should two records share the id, the first one wins.
                break;
            }
        }
    }
    const auto &colors = tmpl::getColors();
    if (window) {
        // The card takes 70% of the width and 80% of the height, cut to whole pixels: a 1000 x 800
        // window gives 700 x 640. The size is computed once, so a later resize of the window does
        // not change it. Without a window this sizing is left out.
        const QSize size(int(window->width() * 0.7), int(window->height() * 0.8));
        setCardMaximumSize(size);
        card()->setFixedSize(size);
    }
    auto *body = new QWidget(card());
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    cardLayout()->addWidget(body, 1);

    auto *header = new QHBoxLayout;
    header->addWidget(icon(QStringLiteral("shopping_bag"), colors.primary, 24, body));
    auto *titleLabel = new QLabel(title, body);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    header->addWidget(titleLabel, 1);
    m_close = new QToolButton(body);
    m_close->setObjectName(QStringLiteral("urunSecimClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface));
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close);
    column->addLayout(header);

    auto *searchTitle = new QHBoxLayout;
    searchTitle->addWidget(icon(QStringLiteral("search"), colors.primary, 18, body));
    searchTitle->addWidget(new QLabel(Lang::txt(QStringLiteral("hizli_arama")), body), 1);
    column->addLayout(searchTitle);
    // Of the two callbacks the first does nothing on purpose of this dialog's flow; the second
    // receives the picked result and ends the dialog.
    m_search = new stock::StockSearchWidget(
        std::nullopt, QString(), [](const stock::StockSearchResultModel &) {},
        [this](const stock::StockSearchResultModel &picked) {
            // A result that carries no product is ignored and the dialog stays open.
            if (!picked.product)
                return;
            m_selected = *picked.product;
            m_selectedId = picked.product->value(QStringLiteral("objectId")).toString();
            // This object is what the awaiting caller receives: the id under "productId" and the
            // whole record under "product". The members are set before it because the id is read
            // back from m_selectedId.
            closeWith(QJsonObject{{QStringLiteral("productId"), *m_selectedId},
                                  {QStringLiteral("product"), *picked.product}});
        },
        body);
    column->addWidget(m_search);

    auto *divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.outlineOrFallback().name()));
    column->addWidget(divider);
    // Must run after the bound id has been looked up, since the card is built from m_selected. The
    // stretch factor gives it the spare height, which keeps the search at the top and the close
    // button at the bottom.
    column->addWidget(buildSelectedProductCard(), 1);

    m_kapat = new QPushButton(Lang::txt(QStringLiteral("kapat")), body);
    m_kapat->setObjectName(QStringLiteral("kapatButton"));
    m_kapat->setMinimumHeight(40);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(m_kapat);
}

// Returns a box in both cases, so the caller can add it without a check: a centred note when
// nothing is selected, otherwise a framed summary of the product. The box starts as a child of the
// card and is reparented to the dialog body when the caller adds it to its layout.
QWidget *UrunSecimDialog::buildSelectedProductCard()
{
    const auto &colors = tmpl::getColors();
    auto *box = new QWidget(card());
    box->setObjectName(QStringLiteral("selectedProductCard"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_selected) {
        // Stretches on all four sides of the icon and text keep them in the middle of the free
        // area.
        column->addStretch(1);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(icon(QStringLiteral("info"), colors.outlineOrFallback(), 32, box));
        auto *text = new QLabel(Lang::txt(QStringLiteral("secili_urun_yok")), box);
        text->setObjectName(QStringLiteral("noSelectedProduct"));
        row->addWidget(text);
        row->addStretch(1);
        column->addLayout(row);
        column->addStretch(1);
        return box;
    }
    // A reference into the optional, valid because m_selected is not changed while the card is
    // built.
    const QJsonObject &product = *m_selected;
    auto *strip = new QHBoxLayout;
    strip->addWidget(icon(QStringLiteral("star"), colors.primary, 18, box));
    strip->addWidget(new QLabel(Lang::txt(QStringLiteral("secili_urun")), box), 1);
    column->addLayout(strip);

    auto *productCard = new QFrame(box);
    productCard->setObjectName(QStringLiteral("productCard"));
    // The selector ties the border to this one frame through its object name. Without it the rule
    // would also reach the child labels, and each would get a border of its own.
    productCard->setStyleSheet(QStringLiteral("#productCard { border: 1px solid %1; border-radius: "
                                              "12px; }")
                                   .arg(colors.primary.name()));
    auto *row = new QHBoxLayout(productCard);
    row->setContentsMargins(12, 12, 12, 12);
    // A record without a boolean "hizmet" counts as a product, not as a service.
    const bool service = product.value(QStringLiteral("hizmet")).toBool(false);
    auto *avatar = icon(service ? QStringLiteral("room_service") : QStringLiteral("shopping_bag"),
                        colors.primary, 28, productCard);
    avatar->setObjectName(service ? QStringLiteral("serviceIcon") : QStringLiteral("productIcon"));
    // A 48 pixel square with a corner radius of 24 is drawn as a circle; the 28 pixel icon sits in
    // its centre.
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 24px;")
                              .arg(colors.primary.lighter(185).name()));
    row->addWidget(avatar);
    auto *texts = new QVBoxLayout;
    const QString name = product.value(QStringLiteral("productName")).toString();
    // The fallback title is used only when the key is absent: a record without "productName" gets
    // the translated text, while one with "productName" set to "" keeps an empty title.
    auto *title = new QLabel(name.isEmpty() && !product.contains(QStringLiteral("productName"))
                                 ? Lang::txt(QStringLiteral("isimsiz_urun"))
                                 : name,
                             productCard);
    title->setObjectName(QStringLiteral("productName"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    texts->addWidget(title);
    const QString code = product.value(QStringLiteral("productCode")).toString();
    // The code line is left out altogether when there is no code, so no bare caption remains.
    if (!code.isEmpty())
        texts->addWidget(new QLabel(Lang::txt(QStringLiteral("kod")) + QStringLiteral(": ") + code,
                                    productCard));
    auto *priceRow = new QHBoxLayout;
    auto *price = new QLabel(Lang::txt(QStringLiteral("fiyat")) + QStringLiteral(": ") +
                                 priceText(product) + QStringLiteral(" ₺"),
                             productCard);
    price->setObjectName(QStringLiteral("productPrice"));
    priceRow->addWidget(price);
    // A missing or non-boolean "enable" is shown as passive, in red.
    const bool enabled = product.value(QStringLiteral("enable")).toBool(false);
    auto *badge = new QLabel(Lang::txt(enabled ? QStringLiteral("aktif") : QStringLiteral("pasif")),
                             productCard);
    badge->setObjectName(QStringLiteral("productState"));
    const QColor badgeColor = enabled ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; "
                                        "padding: 2px 6px;")
                             .arg(badgeColor.name()));
    priceRow->addWidget(badge);
    priceRow->addStretch(1);
    texts->addLayout(priceRow);
    row->addLayout(texts, 1);
    row->addWidget(
        icon(QStringLiteral("check_circle"), tmpl::Template::colorGreen(), 24, productCard));
    column->addWidget(productCard);
    // Takes up the height below, so the product card keeps its natural size at the top.
    column->addStretch(1);
    return box;
}

// The arguments are taken by value, so the coroutine owns them. The context only serves to find
// its top-level window before the first suspension; it may be null, which gives a dialog without a
// parent window.
QCoro::Task<std::optional<QJsonObject>> UrunSecimDialog::show(QWidget *context, QString title,
                                                              std::optional<QString> boundId,
                                                              QList<QJsonObject> urunler)
{
    // The dialog can be destroyed while this coroutine is suspended, for example together with its
    // parent window. A QPointer turns null then, where a raw pointer would dangle.
    QPointer<UrunSecimDialog> dialog = new UrunSecimDialog(
        context ? context->window() : nullptr, title, std::move(boundId), std::move(urunler));
    QPointer<QDialog> plain(dialog.data());
    // open() returns at once and runs no nested event loop; the waiting is done by the co_await
    // below.
    plain->open();
    const int code = co_await widget::dialogFinished(plain.data());
    // deleteLater() only queues the deletion for the event loop. Nothing suspends after this
    // point, so the value can still be read from the dialog below.
    if (plain)
        plain->deleteLater();
    if (code != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    const QVariant value = dialog->value();
    co_return value.toJsonObject();
}

} // namespace stock
