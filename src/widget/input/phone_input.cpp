/*
 * Edits a phone number as two parts, a region with its dial code and the national number, and
 * keeps the single stored text in the bound controller in step with them. Text from outside goes
 * through `load`, which splits it; typing and choosing a country go through `commitEdit`, which
 * composes the stored text and writes it back. `m_lastStored` holds the text last read or written
 * and tells the field's own writes from outside changes. The country picker is a dialog of its own
 * that filters a list and reports one region.
 */
#include "widget/input/phone_input.h"

#include "widget/input/clear_button.h"
#include "widget/input/phone_text.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace widget {

namespace {

// The row text is for display only: the region is read back through the first role, and the search
// runs on the second.
constexpr int kRegionRole = Qt::UserRole;
constexpr int kSearchRole = Qt::UserRole + 1;

// The picker's search hint and the field's message are the system's own English texts.
const QString kSearchHint = QStringLiteral("Search country");
const QString kInvalidNumber = QStringLiteral("Invalid Mobile Number");

} // namespace

// ---- PhoneCountryPicker ----------------------------------------------------------------------

PhoneCountryPicker::PhoneCountryPicker(const QString &current, QWidget *parent)
    : QDialog(parent)
{
    // The dialog deletes itself once closed, so each opening needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kSearchHint);
    resize(360, 480);

    m_model = new QStandardItemModel(this);
    QStandardItem *currentItem = nullptr;
    for (const PhoneCountry &country : phoneCountries()) {
        auto *item = new QStandardItem(country.flag + QStringLiteral("  ") + country.name +
                                       QStringLiteral("  ") + country.dialCode);
        item->setEditable(false);
        item->setData(country.region, kRegionRole);
        // The search finds a country by its name, its region code or its dial code.
        item->setData(QString(country.name + u' ' + country.region + u' ' + country.dialCode),
                      kSearchRole);
        m_model->appendRow(item);
        // Only `current` is upper-cased here, so the match relies on region codes in capitals.
        if (country.region == current.toUpper())
            currentItem = item;
    }
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    m_filter->setFilterRole(kSearchRole);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto *column = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(kSearchHint);
    widget::enableClearButton(m_search);
    m_search->setFont(style::font(14));
    column->addWidget(m_search);
    m_list = new QListView(this);
    m_list->setModel(m_filter);
    m_list->setUniformItemSizes(true);
    m_list->setFont(style::font(14));
    column->addWidget(m_list, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A fixed string, so the "+" of a dial code is searched as it stands and not read as a
        // pattern operator.
        m_filter->setFilterFixedString(text.trimmed());
        // The first remaining row becomes the current one, so Enter takes it without a step into
        // the list.
        if (m_filter->rowCount() > 0)
            m_list->setCurrentIndex(m_filter->index(0, 0));
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex index = m_list->currentIndex();
        // Without a current row this tries row 0, which `chooseRow` ignores when the filter has
        // left the list empty.
        chooseRow(index.isValid() ? index.row() : 0);
    });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });

    if (currentItem) {
        // The view shows the filter model, so the index of the source item has to be mapped before
        // the list can use it.
        const QModelIndex index = m_filter->mapFromSource(currentItem->index());
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    m_search->setFocus();
}

QStringList PhoneCountryPicker::shownRegions() const
{
    QStringList regions;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        regions.append(m_filter->index(row, 0).data(kRegionRole).toString());
    return regions;
}

// `row` counts in the filtered list, not in the full one.
void PhoneCountryPicker::chooseRow(int row)
{
    // A click can also count as an activation: the first one chooses.
    if (m_chosen || row < 0 || row >= m_filter->rowCount())
        return;
    m_chosen = true;
    // The region is read and reported before `accept()`, which closes the dialog and so leads to
    // its deletion.
    const QString region = m_filter->index(row, 0).data(kRegionRole).toString();
    emit regionChosen(region);
    accept();
}

// ---- PhoneInput ------------------------------------------------------------------------------

PhoneInput::PhoneInput(TextController *bound, const QString &defaultRegion, QWidget *parent)
    : QWidget(parent)
    , m_bound(bound)
    , m_defaultRegion(isSupportedPhoneRegion(defaultRegion) ? defaultRegion.toUpper()
                                                            : QStringLiteral("TR"))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    m_countryButton = new QToolButton;
    m_countryButton->setAutoRaise(true);
    m_countryButton->setCursor(Qt::PointingHandCursor);
    m_countryButton->setFocusPolicy(Qt::TabFocus);
    m_countryButton->setFont(style::font(14));
    m_countryButton->setLayoutDirection(Qt::LeftToRight);
    connect(m_countryButton, &QToolButton::clicked, this, [this] { openCountryPicker(); });

    // Holds only the national part shown in the field; the bound controller holds the composed
    // text, dial code included.
    m_national = new TextController({}, this);
    STextInput::Options options;
    options.prefix = m_countryButton;
    options.keyboardType = Qt::ImhDialableCharactersOnly;
    options.onChange = [this](const QString &text) { onNumberEdited(text); };
    m_field = new STextInput(m_national, std::move(options), this);
    // A phone number reads left to right in every language, the dial code before it.
    m_field->setLayoutDirection(Qt::LeftToRight);
    numberEdit()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(m_field);

    m_error = new QLabel(kInvalidNumber, this);
    m_error->setFont(style::font(12));
    m_error->hide();
    column->addWidget(m_error);
    // Reads the scheme afresh on each run, so the same function serves the first display and
    // `followTheme`.
    const auto restyle = [this] {
        const SchemeColors scheme = style::scheme();
        QPalette error = m_error->palette();
        error.setColor(QPalette::WindowText, scheme.error);
        m_error->setPalette(error);
        QPalette button = m_countryButton->palette();
        button.setColor(QPalette::ButtonText, scheme.onSurface);
        button.setColor(QPalette::WindowText, scheme.onSurface);
        m_countryButton->setPalette(button);
    };
    restyle();
    style::followTheme(this, restyle);

    // Comes after all child widgets are built, since `load` writes to the number, the country
    // button and the error label. A missing controller is shown as an empty number.
    load(m_bound ? m_bound->text() : QString());
    if (m_bound) {
        // A text the form puts in from outside (a reset, a reload) is shown as a stored one.
        connect(m_bound, &TextController::textChanged, this, [this](const QString &text) {
            // `commitEdit` sets `m_lastStored` before it writes, so the field's own change arrives
            // here equal and is skipped. Loading it again would split and replace the number while
            // the user is typing.
            if (text != m_lastStored)
                load(text);
        });
    }
}

QString PhoneInput::nationalNumber() const
{
    return m_national->text();
}

QLineEdit *PhoneInput::numberEdit() const
{
    return m_field->lineEdit();
}

bool PhoneInput::isErrorShown() const
{
    return !m_error->isHidden();
}

PhoneCountryPicker *PhoneInput::openCountryPicker()
{
    // A second click while the picker is open gets the same dialog. As the picker deletes itself
    // on closing, this relies on `m_picker` being null again by then.
    if (m_picker)
        return m_picker;
    m_picker = new PhoneCountryPicker(m_region, this);
    connect(m_picker, &PhoneCountryPicker::regionChosen, this, &PhoneInput::selectRegion);
    m_picker->open();
    return m_picker;
}

// Counts as an edit: the national number stays as typed and is stored anew with the other region.
// An unsupported region changes nothing.
void PhoneInput::selectRegion(const QString &region)
{
    if (!isSupportedPhoneRegion(region))
        return;
    m_region = region.toUpper();
    showRegion();
    commitEdit();
}

// Shows a stored text without writing to the bound controller itself. `m_edited` is left as it is,
// so a number loaded before the first edit shows no error, while one loaded later is judged at
// once.
void PhoneInput::load(const QString &stored)
{
    const StoredPhone phone = splitStoredPhone(stored, m_defaultRegion);
    // An unsupported region gives way to the default, which the constructor has checked or
    // replaced by "TR".
    m_region = isSupportedPhoneRegion(phone.region) ? phone.region.toUpper() : m_defaultRegion;
    m_lastStored = stored;
    m_national->setText(phone.national);
    showRegion();
    validate();
}

void PhoneInput::onNumberEdited(const QString &text)
{
    // A whole international number typed or pasted into the field moves the picker to its
    // country instead of storing a second dial code behind the first.
    if (text.startsWith(u'+')) {
        const StoredPhone phone = splitStoredPhone(text, m_region);
        // Switches only when the split took something off the text. If it comes back unchanged,
        // the region stays and the user can go on typing.
        if (phone.national != text) {
            m_region = phone.region;
            m_national->setText(phone.national);
            showRegion();
        }
    }
    commitEdit();
}

// The order matters. `m_edited` is set first because `validate` shows no error without it, and
// `m_lastStored` before the write so that the handler on `m_bound` recognises it. `changed` comes
// last, when listeners find the stored text and the message up to date. Without a bound controller
// the rest still runs.
void PhoneInput::commitEdit()
{
    m_edited = true;
    m_lastStored = composeStoredPhone(m_region, m_national->text());
    if (m_bound)
        m_bound->setText(m_lastStored);
    validate();
    emit changed();
}

void PhoneInput::showRegion()
{
    // The arrow comes before the flag, then the dial code; the mark keeps that order left to
    // right in a right-to-left window too, as the number beside it.
    m_countryButton->setText(QStringLiteral("\u200E\u25BE ") + flagEmoji(m_region) + u' ' +
                             dialCodeFor(m_region));
    m_countryButton->setToolTip(m_region);
}

// Drives only the message: `commitEdit` has stored the number by then, possible or not. A blank
// number shows no error, so whether one is required is left to the form.
void PhoneInput::validate()
{
    const QString national = m_national->text();
    const bool invalid =
        m_edited && !national.trimmed().isEmpty() && !isPossibleNumberFor(m_region, national);
    m_error->setVisible(invalid);
}

} // namespace widget
