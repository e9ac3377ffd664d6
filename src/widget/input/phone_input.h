#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;
class QToolButton;

namespace widget {

class STextInput;
class TextController;

//! The country list of the phone input: a search field over every country libphonenumber knows,
//! each row its flag, English name and dial code. Choosing a row reports its region and closes.
class PhoneCountryPicker : public QDialog
{
    Q_OBJECT
public:
    //! `current` is the region whose row starts selected.
    explicit PhoneCountryPicker(const QString &current, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListView *countryList() const { return m_list; }
    //! The regions of the rows the search leaves, in shown order.
    QStringList shownRegions() const;
    //! Chooses the shown row `row`: reports its region and closes; nothing for a row not shown.
    void chooseRow(int row);

signals:
    void regionChosen(const QString &region);

private:
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    QLineEdit *m_search = nullptr;
    QListView *m_list = nullptr;
    bool m_chosen = false;
};

//! The international phone field of the customer forms: a country picker (flag and dial code)
//! and the national number, kept in a caller's text as the dial code followed directly by the
//! number as typed ("+90" "5321234567"). A number that cannot be a phone number of the chosen
//! country shows "Invalid Mobile Number" under the field once the user has typed; nothing is
//! blocked. The field reads left to right in right-to-left layouts too.
class PhoneInput : public QWidget
{
    Q_OBJECT
public:
    //! `bound` stays the caller's. Its text is taken apart by `splitStoredPhone`: a leading dial
    //! code picks the country, else `defaultRegion` ("TR" when it is no country libphonenumber
    //! knows); the field shows the rest. The bound text is left as it is until the user edits.
    explicit PhoneInput(TextController *bound, const QString &defaultRegion = QStringLiteral("TR"),
                        QWidget *parent = nullptr);

    //! The chosen country's region code ("TR").
    QString region() const { return m_region; }
    //! The number as typed in the field.
    QString nationalNumber() const;
    QLineEdit *numberEdit() const;
    QToolButton *countryButton() const { return m_countryButton; }
    QLabel *errorLabel() const { return m_error; }
    //! True while the invalid-number message is shown under the field.
    bool isErrorShown() const;
    //! Opens the country list (what a click on the flag does) and returns it.
    PhoneCountryPicker *openCountryPicker();
    //! The country list while it is open, else null.
    PhoneCountryPicker *countryPicker() const { return m_picker; }
    //! Chooses `region` as the picker would; an unknown region is ignored.
    void selectRegion(const QString &region);

signals:
    //! The user changed the number or the country; the bound text is already updated.
    void changed();

private:
    void load(const QString &stored);
    void onNumberEdited(const QString &text);
    void commitEdit();
    void showRegion();
    void validate();

    QPointer<TextController> m_bound;
    QString m_defaultRegion;
    QString m_region;
    QString m_lastStored;
    bool m_edited = false;
    TextController *m_national = nullptr;
    STextInput *m_field = nullptr;
    QToolButton *m_countryButton = nullptr;
    QLabel *m_error = nullptr;
    QPointer<PhoneCountryPicker> m_picker;
};

} // namespace widget
