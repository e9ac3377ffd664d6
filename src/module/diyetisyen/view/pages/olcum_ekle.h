#pragma once

// `OlcumEkle`: records a member's body measurement or corrects one. Height and weight are
// required; the body mass index follows the typed height and weight; the values go to the
// server as typed.

#include "core/model/server_record.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/olcum_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace diyetisyen {

//! The body mass index of a height (cm) and weight (kg) text with one decimal: none when either
//! is empty or no number with a point, or the height is not above 0.
std::optional<QString> olcumBmi(const QString &height, const QString &weight);

class OlcumEkle final : public QWidget
{
    Q_OBJECT
public:
    //! `olcum` none records a new measurement; the date may be picked between the bounds
    //! (seven days ago and now when not given).
    OlcumEkle(core::ServerRecord member, std::optional<OlcumModel> olcum = std::nullopt,
              std::optional<QDateTime> firstDate = std::nullopt,
              std::optional<QDateTime> lastDate = std::nullopt, QWidget *parent = nullptr);

    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QLabel *bmiLabel() const { return m_bmi; }
    QWidget *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }
    void setDate(const QDateTime &when) { m_date = when; }
    //! The body the save sends.
    QJsonObject body() const;
    QCoro::Task<> save();

private:
    core::ServerRecord m_member;
    std::optional<OlcumModel> m_olcum;
    VucutOlcumleriProvider m_api;
    QHash<QString, QLineEdit *> m_fields;
    std::optional<QDateTime> m_date;
    QStackedWidget *m_stack;
    QLabel *m_bmi;
    QWidget *m_save;
    bool m_saving = false;
};

} // namespace diyetisyen
