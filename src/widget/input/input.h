#pragma once

#include "core/model/server_record.h"
#include "widget/button/raised_gradient_button.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/input/s_text_input.h"

#include <QComboBox>
#include <QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QSpacerItem;

namespace widget {

class SDateInput;
class TextController;

//! The input factory's gradient button: 150 by 45, a flat "#50378a" fill, a white label.
class InputGradientButton : public detail::RaisedGradientButton
{
    Q_OBJECT
public:
    InputGradientButton(const QString &label, std::function<void()> onTap,
                        QWidget *parent = nullptr);
    std::pair<QColor, QColor> gradientColors() const override;
};

//! The birthday field: Turkish upper case, the mask "##/##/####" and a calendar check whose
//! message shows under the field.
class BirthdayField : public QWidget
{
    Q_OBJECT
public:
    explicit BirthdayField(TextController *controller, QWidget *parent = nullptr);
    //! True for the empty text and for a real calendar date written day/month/year.
    static bool isValidBirthday(const QString &text);
    QLineEdit *lineEdit() const;
    //! The message under the field; empty while the text is valid.
    QString errorText() const;
    STextInput *field() const { return m_field; }

private:
    void check(const QString &text);

    STextInput *m_field;
    QLabel *m_error;
};

//! Options of `Input::TextInput`.
struct TextInputOptions
{
    QString hintText{}; //!< translation key
    std::optional<int> minLine{};
    std::optional<int> maxLine{};
    bool obscureText = false;
    std::function<void(const QString &)> onChange{};
};

//! Options of `Input::TextInputNoController`.
struct TextInputNoControllerOptions
{
    QString hintText{}; //!< translation key
    bool obscureText = false;
};

//! The static builders of the older, simple form controls.
class Input
{
public:
    //! The result of `changeValueBox` when the user closed the dialog with its close button.
    static inline const QString nonValue = QStringLiteral("non_value");

    //! A text field bound to `controller`, outlined in black.
    static STextInput *TextInput(TextController *controller, TextInputOptions options = {});
    //! A frameless field on a raised surface that keeps its own text and reports every change.
    static STextInput *TextInputNoController(const QString &initialText,
                                             std::function<void(const QString &)> onChanged,
                                             TextInputNoControllerOptions options = {});
    //! A drop-down over server records; `onChanged` gets the chosen record, or nothing for the
    //! "hepsi" entry.
    static QComboBox *
    parseItemsDropDown(QList<core::ServerRecord> records, const QString &labelKey,
                       std::function<void(std::optional<core::ServerRecord>)> onChanged,
                       const std::optional<core::ServerRecord> &selected, bool hepsiEkle = true);
    //! A drop-down over value/text pairs; `onChanged` gets the chosen model.
    static QComboBox *dropDown(QList<DropDownModel> choices,
                               std::function<void(DropDownModel)> onChanged,
                               const std::optional<DropDownModel> &selected);
    //! The first model whose value text equals `value`.
    static std::optional<DropDownModel> detectDropSelected(const QList<DropDownModel> &choices,
                                                           const QString &value);
    //! A fixed-size gradient button; the text is a translation key unless `translateText` is
    //! false.
    static InputGradientButton *ButtonGrandient(const QString &text, std::function<void()> onTap,
                                                bool translateText = true);
    //! A compact time-of-day field; `onChange` gets the time on 1 January 1970, local time.
    static SDateInput *DateTimeInput(TextController *controller,
                                     std::function<void(QDateTime)> onChange);
    //! A birthday field with mask and check.
    static BirthdayField *birthdayInput(TextController *controller);
    //! Asks for one new value: the trimmed text on confirm, `nonValue` after the close button,
    //! nothing when the dialog was dismissed otherwise.
    static QCoro::Task<std::optional<QString>>
    changeValueBox(QWidget *context, QString label, QString initialText, QString title = {});
    //! `changeValueBox` for a secret (a security code): the input is masked and starts empty.
    static QCoro::Task<std::optional<QString>> changeMaskedValueBox(QWidget *context, QString label,
                                                                    QString title = {});
    //! An empty spacer 15 high.
    static QSpacerItem *sizedbox();
};

} // namespace widget
