/*
 * Shows a document's lines as table rows with editors and writes the user's changes back into the
 * notifier's satirlar. An edit is stored on its line first, then the notifier recalculates or
 * notifies, and its changed signal returns to onNotifierChanged. There a hash of the rows' shape
 * decides between refreshing the number texts in place and rebuilding the rows. Editors remember
 * their line by key and look up its index when used, because indexes shift when lines are removed.
 * m_editors, m_rowOfKey and m_shape describe the rows as last built and are renewed together in
 * rebuild.
 */
#include "module/muhasebe/view/widget/lines_table.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The table's debug output has a category of its own, so it can be switched on without the rest.
Q_LOGGING_CATEGORY(lcLinesTable, "stravon.muhasebe.lines")

namespace muhasebe {

namespace {

// Keys are read as UTF-8 because one of them, used in warehouseCell, holds a letter outside
// Latin-1.
QString cellTxt(const char *key)
{
    return core::Lang::txt(QString::fromUtf8(key));
}

// Shared by the extras' fields in the price cell and their remove buttons in the VAT cell, so that
// each button stands level with its field.
constexpr int kLineExtraHeight = 34;
const QColor kLineRed(0xF4, 0x43, 0x36);

// The notifier and the drop-down widget have separate model types of the same name; this copies id
// and label from one to the other.
QList<widget::SDropDownModel> cellDropItems(const QList<SDropDownModel> &items)
{
    QList<widget::SDropDownModel> out;
    out.reserve(items.size());
    for (const SDropDownModel &item : items)
        out.append({item.id, item.label});
    return out;
}

// The notifier keeps plain JSON objects while the record drop-downs take ServerRecord; cellPlain
// is the way back.
QList<core::ServerRecord> cellRecords(const QList<QJsonObject> &list)
{
    QList<core::ServerRecord> out;
    out.reserve(list.size());
    for (const QJsonObject &item : list)
        out.append(core::ServerRecord::fromJson(item));
    return out;
}

// No choice stays no choice, instead of turning into an empty record.
std::optional<core::ServerRecord> cellRecord(const std::optional<QJsonObject> &item)
{
    if (!item)
        return std::nullopt;
    return core::ServerRecord::fromJson(*item);
}

// A picked record is stored on the line without its class marker, as a plain JSON object like the
// others.
QJsonObject cellPlain(const core::ServerRecord &item)
{
    QJsonObject json = item.fields();
    json.remove(QStringLiteral("__className"));
    return json;
}

// Brings the forms an id can take to one text so that they compare as strings: the number 20 gives
// "20", an object gives the text of its own objectId, and a missing or null value gives an empty
// text. Callers use the empty text as "no id".
QString cellIdText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isObject())
        return cellIdText(value.toObject().value(QStringLiteral("objectId")));
    return value.toString();
}

QToolButton *cellIconButton(const QString &icon, const QColor &color, const QString &name,
                            QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(tmpl::MaterialIcon::icon(icon, color));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Hands back both the box and its layout. The price and VAT cells both use it, and its equal
// margins and spacing keep their stacked widgets in step.
QWidget *cellColumn(QWidget *parent, QVBoxLayout **layout)
{
    auto *box = new QWidget(parent);
    auto *lay = new QVBoxLayout(box);
    lay->setContentsMargins(2, 4, 2, 4);
    lay->setSpacing(4);
    *layout = lay;
    return box;
}

// Empty while the document has no currency. The result is part of shapeOf, because the suffix
// labels showing it are made only when a cell is built.
QString cellCurrencyIcon(const FisFaturaParentNotifier &notifier)
{
    return notifier.seciliDoviz
               ? notifier.seciliDoviz->value(QStringLiteral("currencyIcon")).toString()
               : QString();
}

QLabel *cellSuffixLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: palette(mid); padding-right: 4px;"));
    return label;
}

//! A price of the product record: a server number or a decimal text; none when missing.
std::optional<Fixed4> productAmount(const QJsonValue &value)
{
    // The number and the text form both end as Fixed4. Null, missing, other types and unreadable
    // text give nullopt, which productNetPrice counts as 0.
    if (value.isDouble())
        return Fixed4::fromDouble(value.toDouble());
    if (value.isString())
        return Fixed4::parse(value.toString().trimmed());
    return std::nullopt;
}

} // namespace

// A purchase falls back to "currency" when the product names no purchase currency of its own.
QString productCurrencyKey(const QJsonObject &product, FaturaType direction)
{
    // A product is bought in its purchase currency and sold in its sale currency.
    if (direction == FaturaType::alis && product.contains(QStringLiteral("alimKuru")))
        return QStringLiteral("alimKuru");
    return QStringLiteral("currency");
}

// Takes the VAT out of a gross price by price × 100 / (100 + rate). A gross 120 with a tax of 20
// gives 120 × 100 / 120 = 100.
Fixed4 productNetPrice(const QJsonObject &product, FaturaType direction)
{
    // The stored prices include VAT (the product form keeps them so) while the line's price is
    // the one before VAT: a sale starts from the branch's own price where it has one, else
    // from the sale price; a purchase from the purchase price.
    QJsonValue gross;
    // Only an explicit false in "samebranchprice", together with a stored "branchPrice", selects
    // the branch price. A missing or true flag leads to "productPrice".
    if (direction == FaturaType::alis)
        gross = product.value(QStringLiteral("productAlisFiyat"));
    else if (product.value(QStringLiteral("samebranchprice")) == QJsonValue(false) &&
             product.contains(QStringLiteral("branchPrice")))
        gross = product.value(QStringLiteral("branchPrice"));
    else
        gross = product.value(QStringLiteral("productPrice"));
    const Fixed4 price = productAmount(gross).value_or(Fixed4{});
    const Fixed4 rate = productAmount(product.value(QStringLiteral("tax"))).value_or(Fixed4{});
    // A missing, unreadable or zero tax leaves nothing to take out, so the stored price is
    // returned unchanged.
    if (rate <= Fixed4{})
        return price;
    // The 100 is scaled like the units it is added to. The product of two scaled numbers can
    // exceed 64 bits, so it is formed in 128 bits and divided before it is narrowed again.
    const __int128 hundred = 100 * Fixed4::kScale;
    return Fixed4::fromUnits(
        roundedQuotient(__int128(price.units()) * hundred, hundred + rate.units()));
}

// The notifier is held by reference and must outlive the table. The first rebuild is called
// directly, since the connection only brings later changes.
DocumentLinesTable::DocumentLinesTable(FisFaturaParentNotifier &notifier, LinesTableOptions options,
                                       QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("documentLinesTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_notifier, &core::ChangeNotifier::changed, this,
            &DocumentLinesTable::onNotifierChanged);
    rebuild();
}

DocumentLinesTable::~DocumentLinesTable() = default;

// The id is the text kept in the line's tevkifatOrani. For the fractions it is also the label;
// only the "all" entry has a translated one.
QList<SDropDownModel> DocumentLinesTable::withholdingShares()
{
    QList<SDropDownModel> shares{{QStringLiteral("all"), cellTxt("tumune_tevkifat")}};
    for (const char *share : {"9/10", "7/10", "5/10", "4/10", "3/10", "2/10"})
        shares.append({QString::fromLatin1(share), QString::fromLatin1(share)});
    return shares;
}

// The label puts the percent sign first, as Turkish does; the id kept on the line is the bare
// number.
QList<SDropDownModel> DocumentLinesTable::accommodationRates()
{
    return {{QStringLiteral("0"), QStringLiteral("%0")},
            {QStringLiteral("2"), QStringLiteral("%2")}};
}

// The headers, the widths in rebuild and the cells in rowCells all ask this one question. They
// have to agree, or cells would end up under the wrong header.
bool DocumentLinesTable::warehouseShown() const
{
    return m_options.warehouseColumn && m_notifier.stokDurumu == QLatin1String("aktif");
}

// Gives eight columns, or nine with the warehouse. The two empty texts at the end head the extras
// and delete buttons. The order must match the widths in rebuild and the cells in rowCells.
QStringList DocumentLinesTable::headerTexts() const
{
    QStringList headers{QStringLiteral("#"), cellTxt("hizmet_urun")};
    if (warehouseShown())
        headers << cellTxt("depo");
    headers << cellTxt("miktar") << cellTxt("vergisiz_birim_fiyat") << cellTxt("vergi")
            << cellTxt("toplam") << QString() << QString();
    return headers;
}

// A line can have a model without a product: typed text that was never matched, or a product that
// was cleared. The index must be valid, as at() does not accept any other.
bool DocumentLinesTable::hasProduct(int index) const
{
    const FisFaturaItemModel &line = m_notifier.satirlar.at(index);
    return line.model && !line.model->product.isEmpty();
}

// Without an isInvoiced callback no line counts as invoiced, and each one stays fully editable.
bool DocumentLinesTable::invoiced(int index) const
{
    return m_options.isInvoiced && m_options.isInvoiced(m_notifier.satirlar.at(index));
}

QByteArray DocumentLinesTable::shapeOf() const
{
    // Everything that changes which editors a row has; texts and choices are refreshed in place.
    // A product picked or cleared through the table rebuilds at once, so the product's own
    // fields need not be part of it. No allocation per line: this runs at every keystroke.
    size_t seed = qHash(m_notifier.stokDurumu);
    // The choice lists enter by their size only, which catches their arrival after loading but not
    // a change inside a list of the same length.
    seed = qHashMulti(seed, cellCurrencyIcon(m_notifier), m_notifier.birimler.size(),
                      m_notifier.depolar.size(), m_notifier.vergiler.size(),
                      m_notifier.satirlar.size());
    for (int i = 0; i < m_notifier.satirlar.size(); ++i) {
        const FisFaturaItemModel &line = m_notifier.satirlar.at(i);
        // Each bit stands for something that adds or removes a widget in the row. A product with a
        // discount gives 1 | 4 = 5, and switching ÖTV on makes it 21, so the hash changes and the
        // row is rebuilt. A new optional editor needs its own bit here, or switching it would only
        // reach refreshEditors.
        const int flags = (hasProduct(i) ? 1 : 0) | (line.aciklamaAktif ? 2 : 0) |
                          (line.indirimAktif ? 4 : 0) | (line.tevkifatAktif ? 8 : 0) |
                          (line.otvAktif ? 16 : 0) | (line.konaklamaAktif ? 32 : 0) |
                          (invoiced(i) ? 64 : 0);
        // The key is hashed with its flags and in line order, so a replaced or moved line changes
        // the shape even when the number of lines stays the same.
        seed = qHashMulti(seed, line.key, flags);
    }
    return QByteArray::number(quint64(seed));
}

// While the user types, the shape normally stays equal and the editors survive with their focus
// and cursor. A rebuild replaces them, so it is kept for changes that need other widgets.
void DocumentLinesTable::onNotifierChanged()
{
    const QByteArray shape = shapeOf();
    if (shape == m_shape) {
        refreshEditors();
        return;
    }
    rebuild();
}

// Resets the bookkeeping before the rows are made: numberField enters the new editors into
// m_editors as their cells are built. The shape is stored here so that the next change is compared
// with what these rows show.
void DocumentLinesTable::rebuild()
{
    ++m_rebuilds;
    m_shape = shapeOf();
    m_editors.clear();
    m_rowOfKey.clear();
    QList<QVariant> items;
    items.reserve(m_notifier.satirlar.size());
    // The table items are only the line keys. The cells read the line itself from the notifier by
    // row index when they are built.
    for (const FisFaturaItemModel &line : std::as_const(m_notifier.satirlar)) {
        m_rowOfKey.insert(line.key, int(items.size()));
        items.append(line.key);
    }
    const QStringList headers = headerTexts();
    QList<widget::TableCell> headerCells;
    for (const QString &header : headers) {
        widget::TableCell cell;
        cell.text = header;
        cell.style = widget::TextStyle{13, 700};
        headerCells.append(cell);
    }
    // One width per column, in the order of headerTexts, with the warehouse width inserted at the
    // same place.
    QList<widget::TableSize> widths{15, {0, 250}};
    if (warehouseShown())
        widths.append(150);
    widths << 200 << 220 << 100 << 150 << 40 << 40;
    // With an unchanged column count the existing table just gets new items. When the warehouse
    // column comes or goes the count differs, and a new table is made with fresh headers and
    // widths.
    if (m_table && m_table->model()->headers().size() == headerCells.size()) {
        m_table->setItems(items);
        scheduleFit();
        return;
    }
    scheduleFit();
    widget::retireWidget(m_table);
    // The row builder ignores the item and uses the row index, which works because the items were
    // filled in the order of satirlar.
    m_table = new widget::ResponsiveTable(
        widths, headerCells, items, widths,
        [this](QWidget *context, const QVariant &, int index) { return rowCells(context, index); },
        {}, this);
    layout()->addWidget(m_table);
}

// Wraps the handler of a number field. The line is looked up by key at the moment of typing, and
// text typed for a line that has since been removed is dropped.
std::function<void(const QString &)>
DocumentLinesTable::onTyped(QString key, std::function<void(int, const QString &)> apply)
{
    return [this, key, apply](const QString &text) {
        // The refresh writes the line's own texts back into its editors: not an edit.
        if (!editing())
            return;
        if (const int i = lineIndex(key); i >= 0)
            apply(i, text);
    };
}

// Returns -1 when the line is gone. Callbacks test for that, because the line may be removed
// between the building of an editor and its use.
int DocumentLinesTable::lineIndex(const QString &key) const
{
    for (int i = 0; i < m_notifier.satirlar.size(); ++i)
        if (m_notifier.satirlar.at(i).key == key)
            return i;
    return -1;
}

// The editor argument is a pointer to member that says which slot of the row's RowEditors receives
// the controller. Through that slot refreshEditors later writes recalculated texts. The controller
// is a child of the cell's box and goes away with it, leaving the slot empty.
widget::STextInput *
DocumentLinesTable::numberField(QWidget *box, const QString &key, const QString &text,
                                QPointer<widget::TextController> RowEditors::*editor,
                                QWidget *suffix, const char *name,
                                std::function<void(const QString &)> onChange)
{
    auto *controller = new widget::TextController(text, box);
    // operator[] creates the row's entry when its first number field is built; later fields of the
    // same row join it.
    m_editors[key].*editor = controller;
    widget::STextInput::Options options;
    options.numberInput = true;
    options.suffix = suffix;
    options.onChange = std::move(onChange);
    auto *input = new widget::STextInput(controller, options, box);
    input->setObjectName(QString::fromLatin1(name));
    input->setMinimumHeight(40);
    return input;
}

// Both timers have the table as their context object, so neither fires after it has been
// destroyed.
void DocumentLinesTable::scheduleFit()
{
    // The row editors are made on the table's next turn and only then know their height; the
    // rows and the table are fitted to them after that, so no row is cut off.
    QTimer::singleShot(0, this,
                       [this] { QTimer::singleShot(0, this, &DocumentLinesTable::fitHeight); });
}

// Makes the view exactly as tall as its rows, so that the page scrolls and not the table. Tables
// with a fixed row height are left alone.
void DocumentLinesTable::fitHeight()
{
    if (!m_table || m_table->hasFixedRowHeight())
        return;
    QTableView *view = m_table->view();
    view->resizeRowsToContents();
    // The header length is the sum of all row heights. The frame counts twice, for top and bottom,
    // and the column header and the horizontal scroll bar are added only while they are visible.
    int height = view->verticalHeader()->length() + 2 * view->frameWidth();
    if (view->horizontalHeader()->isVisible())
        height += view->horizontalHeader()->height();
    if (view->horizontalScrollBar()->isVisible())
        height += view->horizontalScrollBar()->height();
    // An unchanged height is not set again, which avoids a needless layout pass.
    if (view->height() != height)
        view->setFixedHeight(height);
    // The page's layout takes the new height at once, not at its next unrelated change.
    m_table->setMinimumHeight(height);
    setMinimumHeight(height);
    updateGeometry();
}

// Writes recalculated texts into the editors that exist. The flag is raised for the whole loop, so
// a change handler started by setText does not take the text for the user's input. It has to be
// lowered again on every way out, so a new early return would need to do that too.
void DocumentLinesTable::refreshEditors()
{
    ++m_refreshes;
    m_refreshing = true;
    // An equal text is skipped. The field being typed in normally already holds what its line
    // holds, and setting it again could move the cursor.
    const auto sync = [](const QPointer<widget::TextController> &controller, const QString &text) {
        if (controller && controller->text() != text)
            controller->setText(text);
    };
    // Only the rows on screen have editors; the shape is unchanged, so the keys keep their rows.
    for (auto it = m_editors.begin(); it != m_editors.end();) {
        // An entry is dropped when its three number fields have all been destroyed or its row no
        // longer exists. erase returns the next iterator, so only the other path advances it.
        const int index = m_rowOfKey.value(it.key(), -1);
        if ((!it->adet && !it->fiyat && !it->toplam) || index < 0 ||
            index >= m_notifier.satirlar.size()) {
            it = m_editors.erase(it);
            continue;
        }
        const FisFaturaItemModel &line = m_notifier.satirlar.at(index);
        sync(it->adet, line.adetText);
        sync(it->fiyat, line.fiyatText);
        sync(it->toplam, line.toplamText);
        // The price may have changed along with the texts, so the save button's visibility is
        // decided again here.
        updateSaveButton(index);
        ++it;
    }
    m_refreshing = false;
}

// Returns descriptions of the cells; the widgets are made later, when the table calls each cell's
// function. The order has to follow headerTexts.
QList<widget::TableCell> DocumentLinesTable::rowCells(QWidget *, int index)
{
    QList<widget::TableCell> cells;
    if (index < 0 || index >= m_notifier.satirlar.size())
        return cells;
    // Binds a cell to one of the build methods by pointer to member. The index is tested again
    // inside because lines can be removed between describing the row and building the cell; a null
    // widget then leaves the cell empty.
    const auto widgetCell = [this, index](QWidget *(DocumentLinesTable::*build)(int)) {
        widget::TableCell cell;
        cell.widget = [this, index, build]() -> QWidget * {
            if (index >= m_notifier.satirlar.size())
                return nullptr;
            return (this->*build)(index);
        };
        return cell;
    };
    widget::TableCell number;
    // Lines are counted from 1 for the user and from 0 in the code.
    number.text = QString::number(index + 1);
    cells.append(number);
    cells.append(widgetCell(&DocumentLinesTable::productCell));
    if (warehouseShown())
        cells.append(widgetCell(&DocumentLinesTable::warehouseCell));
    cells.append(widgetCell(&DocumentLinesTable::quantityCell));
    cells.append(widgetCell(&DocumentLinesTable::priceCell));
    cells.append(widgetCell(&DocumentLinesTable::vatCell));
    cells.append(widgetCell(&DocumentLinesTable::totalCell));
    cells.append(widgetCell(&DocumentLinesTable::extrasButton));
    cells.append(widgetCell(&DocumentLinesTable::deleteButton));
    return cells;
}

// Has two faces: a search field while the line has no product, and the product's name with a clear
// button once it has one. The invoiced note and the description editor can follow below either.
QWidget *DocumentLinesTable::productCell(int index)
{
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    const QString key = line.key;
    QVBoxLayout *layout = nullptr;
    QWidget *box = cellColumn(nullptr, &layout);
    if (!hasProduct(index)) {
        // The search starts with the text the line already has, so clearing a product does not
        // lose what was searched for. A line without a model starts with no initial value.
        std::optional<stock::StockSearchResultModel> initial;
        if (line.model)
            initial = stock::StockSearchResultModel{
                line.model->str, std::nullopt,
                m_reopen.contains(key) ? std::optional<bool>(true) : std::nullopt};
        // The mark set by clearProduct is used up by the first build after it, so later rebuilds
        // of the same row do not pass it on again.
        m_reopen.remove(key);
        // The search can answer after the table has been destroyed, so its callbacks hold a
        // guarded pointer and not this.
        QPointer<DocumentLinesTable> self(this);
        auto *search = new stock::StockSearchWidget(
            initial, QString(), [](const stock::StockSearchResultModel &) {},
            [self, key](const stock::StockSearchResultModel &result) {
                if (!self)
                    return;
                // The line is found again by key, since lines may have been removed while the
                // search was running.
                if (const int i = self->lineIndex(key); i >= 0)
                    self->pickProduct(i, result);
            },
            box);
        search->setObjectName(QStringLiteral("urunArama"));
        if (m_options.searchCall) {
            search->setSearchCall(m_options.searchCall);
        } else {
            // The rows carry the prices of the document's branch as it is when the user types.
            search->setSearchCall([self](QString text) {
                // The branch is read inside the call, so a change of branch takes effect at the
                // next search without rebuilding the row. Without a chosen branch an empty id is
                // passed.
                const QString branch =
                    self && self->m_notifier.seciliSube
                        ? cellIdText(self->m_notifier.seciliSube->value(QStringLiteral("objectId")))
                        : QString();
                return stock::branchProductSearch(branch)(std::move(text));
            });
        }
        search->setMinimumHeight(50);
        layout->addWidget(search);
    } else {
        auto *row = new QHBoxLayout;
        // An invoiced line keeps its product: the invoice already names it.
        if (!invoiced(index)) {
            QToolButton *clear = cellIconButton(QStringLiteral("clear"), kLineRed,
                                                QStringLiteral("urunTemizle"), box);
            connect(clear, &QToolButton::clicked, this, [this, index] { clearProduct(index); });
            row->addWidget(clear);
        }
        auto *name =
            new QLabel(line.model->product.value(QStringLiteral("productName")).toString(), box);
        name->setObjectName(QStringLiteral("urunAdi"));
        name->setWordWrap(true);
        row->addWidget(name, 1);
        layout->addLayout(row);
    }
    if (invoiced(index)) {
        auto *note = new QLabel(cellTxt("faturalandi"), box);
        note->setObjectName(QStringLiteral("faturalandiNotu"));
        note->setStyleSheet(QStringLiteral("color: #2E7D32; font-size: 10pt; font-weight: bold;"));
        layout->addWidget(note);
    }
    // This editor is not entered in m_editors, so refreshEditors does not write to it. Its handler
    // only stores the text and asks for no calculation, because a description changes no amount.
    if (line.aciklamaAktif) {
        auto *controller = new widget::TextController(line.aciklama, box);
        widget::STextInput::Options options;
        options.hintText = QStringLiteral("aciklama");
        options.minLine = 2;
        options.maxLine = 5;
        options.onChange = [this, key](const QString &text) {
            // The line is matched by key, and nothing is stored when it no longer exists.
            for (FisFaturaItemModel &item : m_notifier.satirlar)
                if (item.key == key)
                    item.aciklama = text;
        };
        auto *input = new widget::STextInput(controller, options, box);
        input->setObjectName(QStringLiteral("aciklama"));
        layout->addWidget(input);
    }
    return box;
}

// The cell stays empty without a product, and a product without stock control gets a note in place
// of the choice. A product record lacking "stokKontrol" is treated as having none.
QWidget *DocumentLinesTable::warehouseCell(int index)
{
    if (!hasProduct(index))
        return nullptr;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    if (!line.model->product.value(QStringLiteral("stokKontrol")).toBool(false)) {
        auto *note = new QLabel(cellTxt("urun_stok_kontrol_yapmıyor"));
        note->setObjectName(QStringLiteral("stokKontrolYok"));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: #F44336; font-size: 10pt; font-weight: bold;"));
        return note;
    }
    const QString key = line.key;
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.emptyLabel = QStringLiteral("secin");
    options.selectedItem = cellRecord(line.depo);
    auto *drop = new widget::SParseDropDown(
        cellRecords(m_notifier.depolar), QStringLiteral("depoAdi"),
        [this, key](std::optional<core::ServerRecord> picked) {
            for (FisFaturaItemModel &item : m_notifier.satirlar)
                if (item.key == key) {
                    // Clearing the choice removes the warehouse from the line. sonSecilenDepo
                    // follows real picks only, so it keeps the last warehouse that was actually
                    // chosen.
                    item.depo =
                        picked ? std::optional<QJsonObject>(cellPlain(*picked)) : std::nullopt;
                    if (item.depo)
                        m_notifier.sonSecilenDepo = item.depo;
                }
            // Listeners are told directly, without a calculation, because the warehouse has no
            // part in the line's amounts.
            m_notifier.notifyListeners();
        },
        options);
    drop->setObjectName(QStringLiteral("depo"));
    return drop;
}

QWidget *DocumentLinesTable::quantityCell(int index)
{
    if (!hasProduct(index))
        return nullptr;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    const QString key = line.key;
    QVBoxLayout *layout = nullptr;
    QWidget *box = cellColumn(nullptr, &layout);
    QWidget *unit = nullptr;
    // A product with a unit code has its unit shown as a plain suffix. The user chooses a unit
    // when the product names none, or whenever unitChoiceAlways is set.
    const bool ownUnit =
        !m_options.unitChoiceAlways &&
        !cellIdText(line.model->product.value(QStringLiteral("unitCode"))).isEmpty();
    if (ownUnit) {
        unit = cellSuffixLabel(
            line.birim ? line.birim->value(QStringLiteral("description")).toString() : QString());
    } else {
        widget::SParseDropDown::Options unitOptions;
        unitOptions.hepsiEkle = false;
        unitOptions.emptyLabel = QStringLiteral("secin");
        unitOptions.selectedItem = cellRecord(line.birim);
        unitOptions.dropItemStyle = widget::TextStyle{10};
        auto *units = new widget::SParseDropDown(
            cellRecords(m_notifier.birimler), QStringLiteral("description"),
            [this, key](std::optional<core::ServerRecord> picked) {
                // Like the warehouse choice, this stores a plain record or nothing and then
                // notifies without recalculating.
                for (FisFaturaItemModel &item : m_notifier.satirlar)
                    if (item.key == key)
                        item.birim =
                            picked ? std::optional<QJsonObject>(cellPlain(*picked)) : std::nullopt;
                m_notifier.notifyListeners();
            },
            unitOptions);
        units->setObjectName(QStringLiteral("birim"));
        units->setFixedWidth(60);
        unit = units;
    }
    // The typed text is stored before calculateItem is called, because that call receives only the
    // index and has to find the new quantity on the line.
    layout->addWidget(numberField(box, key, line.adetText, &RowEditors::adet, unit, "adet",
                                  onTyped(key, [this](int i, const QString &text) {
                                      m_notifier.satirlar[i].adetText = text;
                                      m_notifier.calculateItem(i);
                                  })));
    layout->addStretch();
    return box;
}

// The price field needs a product, but the extras below it do not, so a line without a product
// still gets this cell while one of the four extras is on. The extras appear in the order
// discount, withholding, ÖTV, accommodation tax, which the remove buttons in vatCell repeat.
QWidget *DocumentLinesTable::priceCell(int index)
{
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    const QString key = line.key;
    const bool product = hasProduct(index);
    if (!product && !line.indirimAktif && !line.tevkifatAktif && !line.otvAktif &&
        !line.konaklamaAktif)
        return nullptr;
    QVBoxLayout *layout = nullptr;
    QWidget *box = cellColumn(nullptr, &layout);
    // Runs a change on the line if it still exists. The lambdas below copy it, so it captures the
    // key by value and not the line reference, which is valid only while this cell is being built.
    const auto forLine = [this, key](const std::function<void(FisFaturaItemModel &, int)> &change) {
        if (const int i = lineIndex(key); i >= 0)
            change(m_notifier.satirlar[i], i);
    };
    if (product) {
        auto *row = new QHBoxLayout;
        row->addWidget(numberField(box, key, line.fiyatText, &RowEditors::fiyat,
                                   cellSuffixLabel(cellCurrencyIcon(m_notifier)), "fiyat",
                                   onTyped(key,
                                           [this](int i, const QString &text) {
                                               m_notifier.satirlar[i].fiyatText = text;
                                               m_notifier.calculateItem(i);
                                           })),
                       1);
        // The save button exists only when a savePrice callback was given. It is entered in
        // m_editors so that updateSaveButton can show or hide it without a rebuild.
        if (m_options.savePrice) {
            QToolButton *save = cellIconButton(QStringLiteral("save"), kLineRed,
                                               QStringLiteral("fiyatKaydet"), box);
            connect(save, &QToolButton::clicked, this, [this, forLine] {
                forLine([this](FisFaturaItemModel &, int i) { savePriceOf(i); });
            });
            m_editors[key].saveButton = save;
            row->addWidget(save);
        }
        layout->addLayout(row);
    }
    // A typed rate of an extra (discount, ÖTV): its text, its number (unreadable counts as 0).
    const auto rateField = [&](const QString &text, const QString &prefixKey, int prefixPt,
                               const char *name,
                               std::function<void(FisFaturaItemModel &, const QString &)> store,
                               widget::STextInput::Options options) {
        // These controllers are not entered in m_editors: a refresh leaves the typed rate
        // untouched, and a value set from elsewhere shows only after a rebuild.
        auto *controller = new widget::TextController(text, box);
        options.numberInput = true;
        auto *prefix = new QLabel(cellTxt(prefixKey.toUtf8().constData()));
        prefix->setStyleSheet(
            QStringLiteral("font-size: %1pt; font-weight: bold; padding-left: 4px;").arg(prefixPt));
        options.prefix = prefix;
        // rateField itself captures by reference and is used only inside this method, but the
        // stored handler outlives it and therefore copies forLine and store.
        options.onChange = [this, forLine, store](const QString &typed) {
            if (!editing())
                return;
            forLine([this, &typed, &store](FisFaturaItemModel &item, int i) {
                store(item, typed);
                m_notifier.calculateItem(i);
            });
        };
        auto *input = new widget::STextInput(controller, options, box);
        input->setObjectName(QString::fromLatin1(name));
        input->setFixedHeight(kLineExtraHeight);
        layout->addWidget(input);
    };
    // A chosen share or rate of an extra (withholding, accommodation tax); no choice changes
    // nothing.
    const auto choiceField = [&](const QList<SDropDownModel> &items, const QString &value,
                                 const char *name, const char *tooltipKey,
                                 std::function<void(FisFaturaItemModel &, const QString &)> store) {
        // The handler copies what it needs, for the same reason as in rateField. The choice is
        // written to the line before the line is recalculated.
        auto *drop = new widget::SDropDown(
            cellDropItems(items),
            [this, forLine, store](std::optional<widget::SDropDownModel> picked) {
                if (!picked)
                    return;
                forLine([this, &picked, &store](FisFaturaItemModel &item, int i) {
                    store(item, picked->objectId);
                    m_notifier.calculateItem(i);
                });
            },
            QVariant(value));
        drop->setObjectName(QString::fromLatin1(name));
        drop->setToolTip(cellTxt(tooltipKey));
        drop->setFixedHeight(kLineExtraHeight);
        layout->addWidget(drop);
    };
    if (line.indirimAktif) {
        widget::STextInput::Options options;
        options.hintText = QStringLiteral("indirim");
        widget::SDropDown::Options kindOptions;
        kindOptions.isExpanded = false;
        // The kind of discount is chosen in a small drop-down that sits inside the rate field as
        // its suffix, so both share one row. Changing the kind recalculates the line with the rate
        // as it stands.
        auto *kinds = new widget::SDropDown(
            cellDropItems(m_notifier.indirimTurleri),
            [forLine, this](std::optional<widget::SDropDownModel> picked) {
                if (!picked)
                    return;
                forLine([this, &picked](FisFaturaItemModel &item, int i) {
                    item.indirimTuru = SDropDownModel{picked->objectId, picked->label};
                    m_notifier.calculateItem(i);
                });
            },
            line.indirimTuru ? QVariant(line.indirimTuru->id) : QVariant(), kindOptions);
        kinds->setObjectName(QStringLiteral("indirimTuru"));
        options.suffix = kinds;
        rateField(
            line.indirimText, QStringLiteral("top_ind"), 8, "indirim",
            [](FisFaturaItemModel &item, const QString &typed) {
                item.indirimText = typed;
                item.indirim = Fixed4::parse(typed.trimmed()).value_or(Fixed4{});
            },
            options);
    }
    if (line.tevkifatAktif)
        choiceField(withholdingShares(), line.tevkifatOrani, "tevkifatOrani", "tevkifat_orani",
                    [](FisFaturaItemModel &item, const QString &id) { item.tevkifatOrani = id; });
    if (line.otvAktif) {
        widget::STextInput::Options options;
        options.suffix = cellSuffixLabel(QStringLiteral("%"));
        rateField(
            line.otvText, QStringLiteral("otv"), 10, "otv",
            [](FisFaturaItemModel &item, const QString &typed) {
                item.otvText = typed;
                item.otvOrani = Fixed4::parse(typed.trimmed()).value_or(Fixed4{});
            },
            options);
    }
    if (line.konaklamaAktif)
        choiceField(accommodationRates(), line.konaklamaOrani, "konaklamaOrani",
                    "konaklama_vergisi",
                    [](FisFaturaItemModel &item, const QString &id) { item.konaklamaOrani = id; });
    // This has to wait until the button is registered in m_editors; before that updateSaveButton
    // finds no entry and does nothing.
    if (product)
        updateSaveButton(index);
    return box;
}

// Below the VAT choice stands one remove button for each active extra, in the order and height of
// the fields in priceCell. Changing the order in one method means changing it in the other.
QWidget *DocumentLinesTable::vatCell(int index)
{
    if (!hasProduct(index))
        return nullptr;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    const QString key = line.key;
    QVBoxLayout *layout = nullptr;
    QWidget *box = cellColumn(nullptr, &layout);
    auto *drop = new widget::SDropDown(
        cellDropItems(m_notifier.vergiler),
        [this, key](std::optional<widget::SDropDownModel> picked) {
            if (!picked)
                return;
            if (const int i = lineIndex(key); i >= 0) {
                m_notifier.satirlar[i].vergi = SDropDownModel{picked->objectId, picked->label};
                m_notifier.calculateItem(i);
            }
        },
        line.vergi ? QVariant(line.vergi->id) : QVariant());
    drop->setObjectName(QStringLiteral("vergi"));
    drop->setMinimumHeight(40);
    layout->addWidget(drop);
    const QList<QPair<LineExtra, bool>> removable{{LineExtra::indirim, line.indirimAktif},
                                                  {LineExtra::tevkifat, line.tevkifatAktif},
                                                  {LineExtra::otv, line.otvAktif},
                                                  {LineExtra::konaklama, line.konaklamaAktif}};
    // Indexed by the value of LineExtra, so the order must follow the enum. The first slot is
    // empty because the description is not in the removable list.
    static const char *names[] = {"", "indirimKaldir", "tevkifatKaldir", "otvKaldir",
                                  "konaklamaKaldir"};
    for (const auto &[extra, on] : removable) {
        if (!on)
            continue;
        QToolButton *remove = cellIconButton(QStringLiteral("cancel"), kLineRed,
                                             QString::fromLatin1(names[int(extra)]), box);
        remove->setFixedHeight(kLineExtraHeight);
        connect(remove, &QToolButton::clicked, this, [this, key, extra] {
            if (const int i = lineIndex(key); i >= 0)
                setExtra(i, extra, false);
        });
        layout->addWidget(remove, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
    return box;
}

// The total is an input too. A typed total goes through calculateFromTotalController, while a
// typed quantity or price goes through calculateItem.
QWidget *DocumentLinesTable::totalCell(int index)
{
    if (!hasProduct(index))
        return nullptr;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    const QString key = line.key;
    QVBoxLayout *layout = nullptr;
    QWidget *box = cellColumn(nullptr, &layout);
    layout->addWidget(numberField(box, key, line.toplamText, &RowEditors::toplam,
                                  cellSuffixLabel(cellCurrencyIcon(m_notifier)), "toplam",
                                  onTyped(key, [this](int i, const QString &text) {
                                      m_notifier.satirlar[i].toplamText = text;
                                      m_notifier.calculateFromTotalController(i);
                                  })));
    layout->addStretch();
    return box;
}

// Lists the extras that are not yet on. An invoiced line is offered the description at most, since
// the others enter its amounts.
QList<LineExtra> DocumentLinesTable::offeredExtras(int index) const
{
    const FisFaturaItemModel &line = m_notifier.satirlar.at(index);
    QList<LineExtra> extras;
    if (!line.aciklamaAktif)
        extras.append(LineExtra::aciklama);
    if (invoiced(index))
        return extras;
    if (!line.indirimAktif)
        extras.append(LineExtra::indirim);
    if (!line.tevkifatAktif)
        extras.append(LineExtra::tevkifat);
    if (!line.otvAktif)
        extras.append(LineExtra::otv);
    if (!line.konaklamaAktif)
        extras.append(LineExtra::konaklama);
    return extras;
}

// There is no button without a product or when nothing is left to add. Switching an extra changes
// the row's shape, so this is decided anew at the rebuild that follows.
QWidget *DocumentLinesTable::extrasButton(int index)
{
    if (!hasProduct(index) || offeredExtras(index).isEmpty())
        return nullptr;
    QToolButton *button =
        cellIconButton(QStringLiteral("upload_file"), palette().color(QPalette::Text),
                       QStringLiteral("ilaveEkle"), nullptr);
    button->setToolTip(cellTxt("ilave_ekle"));
    const QString key = m_notifier.satirlar.at(index).key;
    connect(button, &QToolButton::clicked, this, [this, key] {
        if (const int i = lineIndex(key); i >= 0)
            openExtras(i);
    });
    return button;
}

// A line without a product can be deleted too; only an invoiced one has no button.
QWidget *DocumentLinesTable::deleteButton(int index)
{
    if (invoiced(index))
        return nullptr;
    QToolButton *button =
        cellIconButton(QStringLiteral("delete"), kLineRed, QStringLiteral("satirSil"), nullptr);
    const QString key = m_notifier.satirlar.at(index).key;
    connect(button, &QToolButton::clicked, this, [this, key] {
        if (const int i = lineIndex(key); i >= 0)
            removeLine(i);
    });
    return button;
}

// Asks for an extra in a popup and waits for it to close. A click only switches the flag on the
// line and closes the dialog; the recalculation follows after the wait. The key is copied
// beforehand because the index may no longer fit when the coroutine resumes.
QCoro::Task<> DocumentLinesTable::openExtras(int index)
{
    QPointer<DocumentLinesTable> self(this);
    const QString key = m_notifier.satirlar.at(index).key;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ilaveSecenekleri"));
    auto *layout = new QVBoxLayout(content);
    // Indexed by the value of LineExtra like the names in vatCell, here with the description as a
    // real entry. The same text serves as translation key and as object name.
    static const char *labels[] = {"aciklama_ekle", "indirim_ekle", "tevkifat_ekle", "otv_ekle",
                                   "konaklama_vergisi_ekle"};
    for (LineExtra extra : offeredExtras(index)) {
        auto *button = new QPushButton(cellTxt(labels[int(extra)]), content);
        button->setObjectName(QString::fromLatin1(labels[int(extra)]));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, content, [self, key, extra, button] {
            if (self)
                for (FisFaturaItemModel &item : self->m_notifier.satirlar)
                    if (item.key == key) {
                        switch (extra) {
                        case LineExtra::aciklama:
                            item.aciklamaAktif = true;
                            break;
                        case LineExtra::indirim:
                            item.indirimAktif = true;
                            break;
                        case LineExtra::tevkifat:
                            item.tevkifatAktif = true;
                            break;
                        case LineExtra::otv:
                            item.otvAktif = true;
                            break;
                        case LineExtra::konaklama:
                            item.konaklamaAktif = true;
                            break;
                        }
                    }
            // The content does not know the dialog it was put into, so the button climbs its
            // parents until it meets the overlay and closes that one.
            for (QWidget *w = button; w; w = w->parentWidget())
                if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
                    dialog->closeWith(true);
                    break;
                }
        });
        layout->addWidget(button);
    }
    QCoro::Task<QVariant> shown =
        core::Manager::openPopupPage(content, this, cellTxt("ilave_ekle"));
    co_await std::move(shown);
    // The table may have been destroyed while the popup was open. From here on members are reached
    // through self only.
    if (!self)
        co_return;
    // Also runs when the popup was closed without a choice; the line is then just recalculated
    // with the values it had.
    if (const int i = self->lineIndex(key); i >= 0)
        self->m_notifier.calculateItem(i);
}

// The discount is the only extra whose value is reset when it is switched off. Withholding, ÖTV
// and accommodation tax keep their last rate on the line and show it again when they are added
// back.
void DocumentLinesTable::setExtra(int index, LineExtra extra, bool on)
{
    if (index < 0 || index >= m_notifier.satirlar.size())
        return;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    switch (extra) {
    case LineExtra::aciklama:
        line.aciklamaAktif = on;
        break;
    case LineExtra::indirim:
        line.indirimAktif = on;
        if (!on) {
            // A discount comes back from 0, never with its old value.
            line.indirimText = QStringLiteral("0");
            line.indirim = Fixed4{};
        }
        break;
    case LineExtra::tevkifat:
        line.tevkifatAktif = on;
        break;
    case LineExtra::otv:
        line.otvAktif = on;
        break;
    case LineExtra::konaklama:
        line.konaklamaAktif = on;
        break;
    }
    m_notifier.calculateItem(index);
}

// The invoiced test is repeated here although such a line gets no delete button, because its state
// can change after the row was built. With the line gone there is nothing to recalculate but the
// document as a whole.
void DocumentLinesTable::removeLine(int index)
{
    if (index < 0 || index >= m_notifier.satirlar.size() || invoiced(index))
        return;
    m_notifier.satirlar.removeAt(index);
    m_notifier.calculateInvoice();
}

// Empties the product but keeps the model's text, from which the search field starts again.
void DocumentLinesTable::clearProduct(int index)
{
    if (index < 0 || index >= m_notifier.satirlar.size() || invoiced(index))
        return;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    if (line.model)
        line.model->product = QJsonObject();
    // The mark has to be set before the listeners are told, because the rebuild they trigger makes
    // the search field that reads it.
    m_reopen.insert(line.key);
    m_notifier.notifyListeners();
}

// Puts a search result on a line and fills in price, unit, VAT rate and warehouse from the
// product. It returns false when the index is invalid or an exchange rate is missing, and in both
// cases the line is left as it was.
bool DocumentLinesTable::pickProduct(int index, const stock::StockSearchResultModel &result)
{
    if (index < 0 || index >= m_notifier.satirlar.size())
        return false;
    FisFaturaItemModel &line = m_notifier.satirlar[index];
    // A result without a product is kept as plain text with an empty product. Quantity, price and
    // rates on the line are not touched.
    if (!result.product) {
        line.model = StockSearchResultModel{result.text, {}};
        m_notifier.notifyListeners();
        return true;
    }
    QJsonObject product = *result.product;
    // Only a record equal in every field counts as the same product. In that case the stored one
    // is kept, and the line's price, unit and VAT rate are not set again.
    const bool same = line.model && line.model->product == product;
    if (!same) {
        const QString currencyId =
            cellIdText(product.value(productCurrencyKey(product, m_notifier.evrakTipi)));
        std::optional<QJsonObject> currency;
        for (const QJsonObject &item : std::as_const(m_notifier.dovizler))
            if (cellIdText(item.value(QStringLiteral("objectId"))) == currencyId) {
                currency = item;
                break;
            }
        const QString documentCurrency =
            m_notifier.seciliDoviz
                ? cellIdText(m_notifier.seciliDoviz->value(QStringLiteral("objectId")))
                : QString();
        Fixed4 price = productNetPrice(product, m_notifier.evrakTipi);
        // A product priced in no known currency, or in the document's, keeps its price; so does
        // every product while the document has no currency yet (there is nothing to convert to).
        if (currency && !documentCurrency.isEmpty() && currencyId != documentCurrency) {
            // Reached only when the product's currency is known and differs from the document's.
            // The missing-rate check stands before the first write to the line, so a refused pick
            // leaves no half-filled line behind.
            const std::optional<Fixed4> rate = Fixed4::parse(m_notifier.kurText.trimmed());
            if (!rate || *rate <= Fixed4{}) {
                // Without a rate the price cannot be converted: ask for it before the pick.
                widget::Template::showToastAlert(this, QStringLiteral("kur_giriniz"));
                m_notifier.notifyListeners();
                return false;
            }
            // Divides the price by the rate: 350 at a rate of 35 becomes 10. The multiplication by
            // the scale balances the scale in the divisor, and 128 bits hold the intermediate
            // product.
            price = Fixed4::fromUnits(
                roundedQuotient(__int128(price.units()) * Fixed4::kScale, rate->units()));
        }
        // The currency reference in the product is replaced by the full record from dovizler;
        // without a match the field stays as it came.
        if (currency)
            product.insert(QStringLiteral("currency"), *currency);
        qCDebug(lcLinesTable) << "urun secildi"
                              << cellIdText(product.value(QStringLiteral("objectId")));
        // If the product has no unit code, or none of birimler has that id, the line keeps the
        // unit it had.
        const QString unitCode = cellIdText(product.value(QStringLiteral("unitCode")));
        for (const QJsonObject &unit : std::as_const(m_notifier.birimler))
            if (!unitCode.isEmpty() &&
                cellIdText(unit.value(QStringLiteral("objectId"))) == unitCode) {
                line.birim = unit;
                break;
            }
        // A rate of 0 is a real choice, so the test is for a missing or null value and not for
        // zero. A tax of 20 becomes "20" and is matched against the ids of vergiler; without a
        // match the line's VAT rate stays.
        const QJsonValue tax = product.value(QStringLiteral("tax"));
        if (!tax.isUndefined() && !tax.isNull()) {
            const QString taxText = cellIdText(tax);
            for (const SDropDownModel &choice : std::as_const(m_notifier.vergiler))
                if (choice.id == taxText) {
                    line.vergi = choice;
                    break;
                }
        }
        // The price text is also stored in the product as "vergisiz_birim" when the line has a VAT
        // rate. updateSaveButton compares the two, so the save button stays hidden until the price
        // is changed.
        line.fiyatText = price.toTurkish(2);
        if (line.vergi)
            product.insert(QStringLiteral("vergisiz_birim"), line.fiyatText);
    } else {
        product = line.model->product;
    }
    line.model = StockSearchResultModel{result.text, product};
    if (product.value(QStringLiteral("stokKontrol")).toBool(false))
        line.depo = m_notifier.birincilDepoAl();
    m_shape.clear(); // the product's unit and warehouse cells change with it
    // Must come after the shape is cleared. Swapping one product for another leaves all flags of
    // the line equal, so without the clearing the next change would only refresh the texts and
    // keep the old product's cells.
    m_notifier.calculateItem(index);
    return true;
}

// Shows the button while the price differs from the stored one. The comparison is between texts,
// so "12,5" and "12,50" count as different, and an empty price hides the button.
void DocumentLinesTable::updateSaveButton(int index)
{
    if (!m_options.savePrice)
        return;
    const FisFaturaItemModel &line = m_notifier.satirlar.at(index);
    auto it = m_editors.constFind(line.key);
    if (it == m_editors.constEnd() || !it->saveButton || !line.model)
        return;
    const QString stored = line.model->product.value(QStringLiteral("vergisiz_birim")).toString();
    it->saveButton->setVisible(!line.fiyatText.trimmed().isEmpty() && stored != line.fiyatText);
}

// Only reached from the save button, which exists only when savePrice is set; the callback is not
// tested again here.
QCoro::Task<> DocumentLinesTable::savePriceOf(int index)
{
    QPointer<DocumentLinesTable> self(this);
    const QString key = m_notifier.satirlar.at(index).key;
    QCoro::Task<bool> saving = m_options.savePrice(index);
    const bool saved = co_await std::move(saving);
    // After a failed save the product keeps its old stored price, so the button remains visible
    // for another try.
    if (!self || !saved)
        co_return;
    for (FisFaturaItemModel &item : self->m_notifier.satirlar)
        if (item.key == key && item.model)
            item.model->product.insert(QStringLiteral("vergisiz_birim"), item.fiyatText);
    // The stored price is not part of the shape, so this notification normally leads to
    // refreshEditors, where updateSaveButton finds both texts equal and hides the button.
    self->m_notifier.notifyListeners();
}

} // namespace muhasebe
