/*
 * Turns what is typed into numbered server searches and shows the answers as tappable product
 * rows. The text and the result list live in the screen's `texts()`, not in the dialog, so both
 * are still there at the next opening. `typed()` takes a request number and starts `runSearch()`,
 * which stores an answer only while its number is the current one; the rows are then built from
 * the stored list by `addRows()`. A tap leads to `choose()`, which asks the quantity and fills the
 * cart. After an await, the dialog and the screen have to be tested separately, since either can
 * be gone.
 */
#include "module/norvikmarket/view/page/sale_product_search.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcSaleProductSearch, "stravon.norvikmarket.productsearch")

namespace norvikmarket {

using core::Lang;

namespace {

//! Kept out of the search coroutines, whose frames must not hold the category's local type.
void prodSearchLogFailure(const QString &message)
{
    qCWarning(lcSaleProductSearch).noquote() << "product search failed:" << message;
}

// The ink follows the lightness of the frame fill: a white fill (1.0) gets black text, a dark blue
// of 0, 0, 128 (about 0.25) gets white.
QLabel *prodSearchLabel(const QString &text, int size, int weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(size, weight));
    // Readable on the cell frame whichever colour the template gives it.
    const QColor ink =
        salestyle::frameFill().lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ink.name(QColor::HexArgb)));
    // The label lies on top of the row's button; without this a click on the text would not reach
    // the button below.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

//! One product: picture, name and price in the screen's cell frame.
QPushButton *prodSearchRow(const ProductModel &product, QWidget *parent)
{
    // `resultButtons()` asks for the rows by this same object name, so the two strings have to
    // change together.
    QPushButton *face =
        saleSearchResultFace(QStringLiteral("prodSearchResult"), product.productName, parent);
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(6, 5, 10, 5);
    row->setSpacing(10);
    widget::SImage::Options look;
    look.url = product.imageUrl;
    look.fit = tmpl::ImageFit::Cover;
    look.width = 40;
    look.height = 40;
    auto *image = new widget::SImage(look, face);
    image->setFixedSize(40, 40);
    if (widget::NetworkImage *picture = image->picture())
        picture->setCornerRadius(8);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(image, 0, Qt::AlignVCenter);
    QLabel *name = prodSearchLabel(product.productName, 13, 500, face);
    name->setObjectName(QStringLiteral("prodSearchName"));
    // A Latin name would align by its own direction; the row's direction decides.
    const bool rtl = face->layoutDirection() == Qt::RightToLeft;
    // The side is already chosen from the row's direction. Without `AlignAbsolute` Qt would mirror
    // it once more in a right-to-left layout and put the name back on the left.
    name->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                       (rtl ? Qt::AlignRight : Qt::AlignLeft));
    name->setWordWrap(true);
    row->addWidget(name, 1);
    QLabel *price = prodSearchLabel(salestyle::money(product.price), 10, 700, face);
    price->setObjectName(QStringLiteral("prodSearchPrice"));
    price->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (rtl ? Qt::AlignLeft : Qt::AlignRight));
    row->addWidget(price);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it. The picture and the margins alone need 40 + 5 + 5 = 50 pixels, and a wrapped name
    // may need more.
    face->setMinimumHeight(row->sizeHint().height());
    return face;
}

SaleSearchDialog::Setup prodSearchSetup(SaleScreen &page)
{
    SaleSearchDialog::Setup setup;
    setup.title = Lang::txt(QStringLiteral("urun_arama"));
    setup.caption = Lang::txt(QStringLiteral("urun_adi_yazin")) + QStringLiteral(" / ") +
                    Lang::txt(QStringLiteral("barkod")) + QStringLiteral(" ");
    setup.captionName = QStringLiteral("prodSearchCaption");
    setup.prefix = QStringLiteral("prodSearch");
    // Only a raw pointer is handed over; the controller stays owned by the screen's texts.
    setup.text = page.texts().productSearch.get();
    setup.spinnerSize = 40;
    setup.rowSpacing = 6;
    setup.fieldGap = 14;
    return setup;
}

} // namespace

ProductSearchDialog::ProductSearchDialog(SaleScreen &page, QWidget *window)
    : SaleSearchDialog(window, prodSearchSetup(page))
    , m_page(&page)
{
    setObjectName(QStringLiteral("productSearchDialog"));
    // Shows the products left from an earlier opening. It has to run here and not in the base
    // constructor, where `m_page` is not set yet and a virtual call would not reach this class's
    // `addRows()`.
    showResults();
}

QList<QPushButton *> ProductSearchDialog::resultButtons() const
{
    return rowsNamed<QPushButton>(QStringLiteral("prodSearchResult"));
}

void ProductSearchDialog::typed(const QString &text)
{
    if (!m_page)
        return;
    // The number is taken before the empty check, so emptying the field also outdates a search
    // still under way. Otherwise its late answer would fill the list again under an empty field.
    const quint64 generation = m_page->productSearches().next();
    // A text of spaces alone counts as empty: the list is cleared and the server is not asked.
    if (text.trimmed().isEmpty()) {
        setLoading(false);
        m_page->texts().productResults.clear();
        showResults();
        return;
    }
    setLoading(true);
    showResults();
    core::fireAndForget(runSearch(widget::UpperCaseTextFormatter::format(text), generation),
                        "product search");
}

void ProductSearchDialog::clearPressed()
{
    if (!m_page)
        return;
    // Invalidating comes first, so that an answer still on its way cannot refill the list cleared
    // below.
    m_page->productSearches().invalidate();
    setLoading(false);
    m_page->texts().productResults.clear();
    m_page->texts().productSearch->clear();
}

// Both parameters are taken by value because the coroutine runs on after `typed()` has returned,
// when a reference to its text could dangle.
QCoro::Task<> ProductSearchDialog::runSearch(QString text, quint64 generation)
{
    QPointer<ProductSearchDialog> self(this);
    SaleScreenRef page = m_page;
    if (!page)
        co_return;
    QCoro::Task<ProductSearchResult> answer =
        saleSearchAnswer<ProductModel>(page->calls().productSearch, text);
    const ProductSearchResult found = co_await std::move(answer);
    // The screen is tested before its request counter is read. The results are stored before the
    // dialog is tested, so the answer to the latest text is kept for the next opening even when
    // the dialog has closed meanwhile.
    if (!page || !page->productSearches().isCurrent(generation))
        co_return;
    // A failure keeps the list the cashier was looking at.
    if (found.failed())
        prodSearchLogFailure(*found.error);
    else
        page->texts().productResults = found.items;
    if (!self)
        co_return;
    searchAnswered(found.error);
}

// `m_choosing` drops further taps while the keypad is open, so one dialog never asks for two
// quantities at once. It is reset after the answer, which lets the cashier pick again when nothing
// was added.
QCoro::Task<> ProductSearchDialog::choose(ProductModel product)
{
    if (m_choosing || !m_page)
        co_return;
    m_choosing = true;
    QPointer<ProductSearchDialog> self(this);
    // Shared between this coroutine and the keypad's callback. It stays empty unless something is
    // submitted, which tells a closed keypad from an entry.
    auto quantity = std::make_shared<std::optional<double>>();
    NumericKeyboard keyboard;
    keyboard.title = Lang::txt(QStringLiteral("urun_adet"));
    keyboard.value = QString();
    keyboard.confirmContent = QStringLiteral("Onayla");
    keyboard.onSubmit = [quantity](QString text) {
        bool ok = false;
        const double amount = text.trimmed().toDouble(&ok);
        *quantity = ok && std::isfinite(amount) ? amount : 1.0;
    };
    QCoro::Task<QString> asked = keyboard.open(this);
    co_await std::move(asked);
    // Members may be touched only after this test; the dialog can have been deleted while the
    // keypad was open.
    if (!self)
        co_return;
    m_choosing = false;
    // The cross answers nothing; a quantity of zero adds no line.
    if (!*quantity || **quantity <= 0 || !m_page) {
        focusField();
        co_return;
    }
    m_page->sale().addToCart(m_page->sale().depo(), product, **quantity);
    closeWith(true);
}

void ProductSearchDialog::addRows(QWidget *rows, QVBoxLayout *layout)
{
    if (!m_page)
        return;
    const QList<ProductModel> results = m_page->texts().productResults;
    for (const ProductModel &product : results) {
        QPushButton *row = prodSearchRow(product, rows);
        // Each row captures its own copy of the product, because the stored list is replaced by
        // the next answer. With `this` as context the connection ends with the dialog.
        connect(row, &QPushButton::clicked, this,
                [this, product] { core::fireAndForget(choose(product), "product quantity"); });
        layout->addWidget(row);
    }
}

// ----- Opening ---------------------------------------------------------------------------------

QCoro::Task<> urunAra(SaleScreen &page)
{
    // The guard lives in the coroutine's frame, so capture stays off until the dialog has
    // finished.
    KeyCaptureGuard guard = page.suspendKeyCapture();
    auto *dialog = new ProductSearchDialog(page, page.window());
    // The dialog deletes itself on closing, so `dialog` must not be used after the await.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog);
    co_await std::move(finished);
}

} // namespace norvikmarket
