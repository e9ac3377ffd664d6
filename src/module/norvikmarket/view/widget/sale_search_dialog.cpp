/*
 * This is the common frame of a search dialog: title row, caption, search field with its buttons,
 * and an area that shows either a spinner or result rows. Edits, submits and button clicks are
 * handed on to typed(), submitted(), searchPressed() and clearPressed(), and the rows come from
 * addRows(). The m_loading flag decides which of the two the area shows, and showResults() has to
 * be called for a change of it to become visible. searchAnswered() is the step that ends a search.
 */
#include "module/norvikmarket/view/widget/sale_search_dialog.h"

#include "module/norvikmarket/view/page/sale_style.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_spinner.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvikmarket {

SaleSearchDialog::SaleSearchDialog(QWidget *window, const Setup &setup)
    : core::OverlayDialog(window, true)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // With a window of 1000 by 700 the card is fixed at 968 by 668. The size is taken once, here,
    // and without a window the card keeps its own sizing.
    if (window) {
        // The whole window but the overlay's margin.
        const QSize size = window->size() - QSize(32, 32);
        setCardMaximumSize(size);
        card()->setFixedSize(size);
    }
    auto *body = new QWidget(card());
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 14, 20, 16);
    column->setSpacing(0);
    cardLayout()->addWidget(body, 1);

    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(setup.title, body);
    m_title->setObjectName(setup.prefix + QStringLiteral("Title"));
    m_title->setFont(widget::style::font(22, 600));
    titleRow->addWidget(m_title, 1);
    m_close = salestyle::iconButton("close", colors.onSurface, 26,
                                    setup.prefix + QStringLiteral("Close"), body);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    column->addSpacing(8);

    m_caption = new QLabel(setup.caption, body);
    m_caption->setObjectName(setup.captionName);
    m_caption->setFont(widget::style::font(10));
    m_caption->setWordWrap(setup.captionWraps);
    column->addWidget(m_caption);
    column->addSpacing(5);

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    widget::STextInput::Options field;
    if (setup.decoration)
        field.inputDecoration = *setup.decoration;
    field.inputFormatters = {new widget::UpperCaseTextFormatter};
    field.style = widget::TextStyle{16, 500, setup.textColour};
    field.autoFocus = true;
    // The buttons are brought in line with the new text before typed() reacts to it.
    field.onChange = [this](const QString &text) {
        updateButtons();
        typed(text);
    };
    if (setup.submits)
        field.onSubmit = [this](const QString &) { submitted(); };
    m_field = new widget::STextInput(setup.text, field, body);
    m_field->setObjectName(setup.prefix + QStringLiteral("Field"));
    m_field->setMinimumHeight(44);
    searchRow->addWidget(m_field, 1);
    // The search button exists only in dialogs that submit; elsewhere the pointer must be tested
    // before use, as updateButtons() does.
    if (setup.submits) {
        m_searchButton = salestyle::iconButton("search", colors.primary, 26,
                                               setup.prefix + QStringLiteral("Button"), body);
        connect(m_searchButton, &QToolButton::clicked, this, [this] { searchPressed(); });
        searchRow->addWidget(m_searchButton);
    }
    m_clearButton = salestyle::iconButton("close", colors.onSurface, 26,
                                          setup.prefix + QStringLiteral("Clear"), body);
    // clearPressed() goes first because the calls after it read the state it leaves: the buttons
    // follow the field's text, and the results follow m_loading and what addRows() adds. Focus
    // returns to the field last, so the user can type on.
    connect(m_clearButton, &QToolButton::clicked, this, [this] {
        clearPressed();
        updateButtons();
        showResults();
        focusField();
    });
    searchRow->addWidget(m_clearButton);
    column->addLayout(searchRow);
    column->addSpacing(setup.fieldGap);

    m_spinnerBox = new QWidget(body);
    m_spinnerBox->setObjectName(setup.prefix + QStringLiteral("Spinner"));
    m_spinnerBox->setFixedHeight(50);
    auto *spinnerRow = new QHBoxLayout(m_spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new widget::BusySpinner(setup.spinnerSize, m_spinnerBox), 0,
                          Qt::AlignCenter);
    column->addWidget(m_spinnerBox);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(setup.prefix + QStringLiteral("Results"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, since setWidget() below hands it to the scroll area, which then
    // owns it.
    m_rows = new QWidget;
    m_rows->setObjectName(setup.prefix + QStringLiteral("Rows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(setup.rowSpacing);
    m_scroll->setWidget(m_rows);
    column->addWidget(m_scroll, 1);

    // Sets the buttons for the start text: they are hidden at first if `setup.text` is empty or
    // blank. The rows are not filled here but by showResults().
    updateButtons();
}

QLineEdit *SaleSearchDialog::lineEdit() const
{
    return m_field->lineEdit();
}

// Spaces alone count as no text, so "  " hides the buttons just as an empty field does.
void SaleSearchDialog::updateButtons()
{
    const bool any = !m_field->text().trimmed().isEmpty();
    if (m_searchButton)
        m_searchButton->setVisible(any);
    m_clearButton->setVisible(any);
}

// A hidden dialog is left alone, because Qt would remember the request and give the field focus at
// the next show.
void SaleSearchDialog::focusField()
{
    if (isVisible())
        m_field->editor()->setFocus(Qt::OtherFocusReason);
}

// The rows are rebuilt from nothing at each call, and while loading they stay empty, so results of
// an earlier search don't linger behind the spinner. The stretch is added after the rows to keep a
// short list at the top. resultsShown() is emitted in both states, so a listener can't take it to
// mean that a search has ended.
void SaleSearchDialog::showResults()
{
    m_spinnerBox->setVisible(m_loading);
    m_scroll->setVisible(!m_loading);
    widget::clearLayout(m_rowsLayout);
    if (!m_loading)
        addRows(m_rows, m_rowsLayout);
    m_rowsLayout->addStretch(1);
    emit resultsShown();
}

// The flag has to change before showResults(), which would otherwise keep the spinner up. An error
// doesn't skip the rebuild: the area leaves its loading state and the field gets the focus first,
// then the toast appears.
void SaleSearchDialog::searchAnswered(const std::optional<QString> &error)
{
    m_loading = false;
    showResults();
    focusField();
    if (error)
        salestyle::errorToast(this, *error);
}

// `name` is both the object name and the id in the style sheet selector, so it must be usable as
// an id there. The selector keeps the frame on this button and off any widget placed inside it.
QPushButton *saleSearchResultFace(const QString &name, const QString &accessibleName,
                                  QWidget *parent)
{
    auto *face = new QPushButton(parent);
    face->setObjectName(name);
    face->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in the
    // search field could then click a result.
    face->setAutoDefault(false);
    face->setCursor(Qt::PointingHandCursor);
    // Clicking a result leaves the keyboard focus where it was.
    face->setFocusPolicy(Qt::NoFocus);
    face->setStyleSheet(salestyle::frameStyle(QStringLiteral("QPushButton#") + name));
    face->setAccessibleName(accessibleName);
    return face;
}

} // namespace norvikmarket
