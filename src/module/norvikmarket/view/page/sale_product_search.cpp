#include "module/norvikmarket/view/page/sale_product_search.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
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

// The number of the latest product search of a screen, kept on the screen so that a reply that
// arrives after the dialog closed is judged like one that arrives while it is open.
constexpr const char *prodSearchGenerationProperty = "productSearchGeneration";

quint64 prodSearchGeneration(const SaleBodyPage &page)
{
    return page.property(prodSearchGenerationProperty).toULongLong();
}

quint64 prodSearchNextGeneration(SaleBodyPage &page)
{
    const quint64 next = prodSearchGeneration(page) + 1;
    page.setProperty(prodSearchGenerationProperty, next);
    return next;
}

QLabel *prodSearchLabel(const QString &text, int size, int weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(size, weight));
    // Readable on the cell frame whichever colour the template gives it.
    const QColor ink =
        salestyle::frameFill().lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ink.name(QColor::HexArgb)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

//! One product: picture, name and price in the screen's cell frame.
QPushButton *prodSearchRow(const ProductModel &product, QWidget *parent)
{
    auto *face = new QPushButton(parent);
    face->setObjectName(QStringLiteral("prodSearchResult"));
    face->setFlat(true);
    // Enter belongs to the search field, never to a row.
    face->setAutoDefault(false);
    face->setCursor(Qt::PointingHandCursor);
    face->setFocusPolicy(Qt::NoFocus);
    face->setStyleSheet(salestyle::frameStyle(QStringLiteral("QPushButton#prodSearchResult")));
    face->setAccessibleName(product.productName);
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
    name->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                       (rtl ? Qt::AlignRight : Qt::AlignLeft));
    name->setWordWrap(true);
    row->addWidget(name, 1);
    QLabel *price = prodSearchLabel(salestyle::money(product.price), 10, 700, face);
    price->setObjectName(QStringLiteral("prodSearchPrice"));
    price->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (rtl ? Qt::AlignLeft : Qt::AlignRight));
    row->addWidget(price);
    face->setMinimumHeight(row->sizeHint().height());
    return face;
}

} // namespace

ProductSearchDialog::ProductSearchDialog(SaleBodyPage &page, QWidget *window)
    : core::OverlayDialog(window, true)
    , m_page(&page)
{
    setObjectName(QStringLiteral("productSearchDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const salestyle::SearchDialogFrame frame = salestyle::searchDialogFrame(
        *this, window, Lang::txt(QStringLiteral("urun_arama")), QStringLiteral("prodSearch"));
    QWidget *body = frame.body;
    QVBoxLayout *column = frame.column;
    m_title = frame.title;
    m_close = frame.close;

    m_caption = new QLabel(Lang::txt(QStringLiteral("urun_adi_yazin")) + QStringLiteral(" / ") +
                               Lang::txt(QStringLiteral("barkod")) + QStringLiteral(" "),
                           body);
    m_caption->setObjectName(QStringLiteral("prodSearchCaption"));
    m_caption->setFont(widget::style::font(10));
    column->addWidget(m_caption);
    column->addSpacing(5);

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    widget::STextInput::Options field;
    field.inputFormatters = {new widget::UpperCaseTextFormatter};
    field.style = widget::TextStyle{16, 500, QColor()};
    field.autoFocus = true;
    field.onChange = [this](const QString &text) { typed(text); };
    m_field = new widget::STextInput(page.texts().productSearch.get(), field, body);
    m_field->setObjectName(QStringLiteral("prodSearchField"));
    m_field->setMinimumHeight(44);
    searchRow->addWidget(m_field, 1);
    m_clearButton = salestyle::iconButton("close", colors.onSurface, 26,
                                          QStringLiteral("prodSearchClear"), body);
    connect(m_clearButton, &QToolButton::clicked, this, [this] { clearPressed(); });
    searchRow->addWidget(m_clearButton);
    column->addLayout(searchRow);
    column->addSpacing(14);

    const salestyle::ResultsArea results =
        salestyle::resultsArea(body, QStringLiteral("prodSearch"), 40, 6);
    m_spinnerBox = results.spinnerBox;
    column->addWidget(m_spinnerBox);
    m_scroll = results.scroll;
    m_rows = results.rows;
    m_rowsLayout = results.rowsLayout;
    column->addWidget(m_scroll, 1);

    m_clearButton->setVisible(!m_field->text().trimmed().isEmpty());
    showResults();
}

QLineEdit *ProductSearchDialog::lineEdit() const
{
    return m_field->lineEdit();
}

QList<QPushButton *> ProductSearchDialog::resultButtons() const
{
    return m_rows->findChildren<QPushButton *>(QStringLiteral("prodSearchResult"));
}

void ProductSearchDialog::focusField()
{
    if (isVisible())
        m_field->editor()->setFocus(Qt::OtherFocusReason);
}

void ProductSearchDialog::typed(const QString &text)
{
    if (!m_page)
        return;
    m_clearButton->setVisible(!text.trimmed().isEmpty());
    const quint64 generation = prodSearchNextGeneration(*m_page);
    if (text.trimmed().isEmpty()) {
        m_loading = false;
        m_page->texts().productResults.clear();
        showResults();
        return;
    }
    m_loading = true;
    showResults();
    core::fireAndForget(runSearch(widget::UpperCaseTextFormatter::format(text), generation),
                        "product search");
}

void ProductSearchDialog::clearPressed()
{
    if (!m_page)
        return;
    prodSearchNextGeneration(*m_page);
    m_loading = false;
    m_page->texts().productResults.clear();
    m_page->texts().productSearch->clear();
    m_clearButton->setVisible(false);
    showResults();
    focusField();
}

QCoro::Task<> ProductSearchDialog::runSearch(QString text, quint64 generation)
{
    QPointer<ProductSearchDialog> self(this);
    QPointer<SaleBodyPage> page = m_page;
    if (!page)
        co_return;
    ProductSearchResult found;
    if (const auto &search = page->calls().productSearch) {
        try {
            QCoro::Task<ProductSearchResult> call = search(text);
            found = co_await std::move(call);
        } catch (const std::exception &error) {
            found = ProductSearchResult::failure(QString::fromUtf8(error.what()));
        }
    } else {
        found = ProductSearchResult::failure(Lang::txt(QString(saleerror::kIslemBasarisiz)));
    }
    if (!page || prodSearchGeneration(*page) != generation)
        co_return;
    // A failure keeps the list the cashier was looking at.
    if (found.failed())
        prodSearchLogFailure(*found.error);
    else
        page->texts().productResults = found.items;
    if (!self)
        co_return;
    m_loading = false;
    showResults();
    focusField();
    if (found.failed())
        salestyle::errorToast(this, *found.error);
}

QCoro::Task<> ProductSearchDialog::choose(ProductModel product)
{
    if (m_choosing || !m_page)
        co_return;
    m_choosing = true;
    QPointer<ProductSearchDialog> self(this);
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

void ProductSearchDialog::showResults()
{
    m_spinnerBox->setVisible(m_loading);
    m_scroll->setVisible(!m_loading);
    widget::clearLayout(m_rowsLayout);
    if (!m_loading && m_page) {
        const QList<ProductModel> results = m_page->texts().productResults;
        for (const ProductModel &product : results) {
            QPushButton *row = prodSearchRow(product, m_rows);
            connect(row, &QPushButton::clicked, this,
                    [this, product] { core::fireAndForget(choose(product), "product quantity"); });
            m_rowsLayout->addWidget(row);
        }
    }
    m_rowsLayout->addStretch(1);
    emit resultsShown();
}

// ----- Opening ---------------------------------------------------------------------------------

QCoro::Task<> urunAra(SaleBodyPage &page)
{
    KeyCaptureGuard guard = page.suspendKeyCapture();
    auto *dialog = new ProductSearchDialog(page, page.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog);
    co_await std::move(finished);
}

} // namespace norvikmarket
