#pragma once

// `OlcumEkle`: records a member's body measurement or corrects one. Height and weight are
// required; the body mass index follows the typed height and weight; a number may be typed with
// a decimal comma and goes to the server with a point, a text that reads as no number is refused
// by its field's name; up to two attached files are stored in the storage folder "olcumler".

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

namespace widget {
class StorageUploadWidget;
}

namespace diyetisyen {

//! One attached file of a measurement: the upload control while empty, else the file's
//! preview and a button that empties the slot (the stored file stays in the storage).
class OlcumFileSlot final : public QWidget
{
    Q_OBJECT
public:
    OlcumFileSlot(QString memberId, std::optional<core::ServerRecord> file,
                  QWidget *parent = nullptr);

    const std::optional<core::ServerRecord> &file() const { return m_file; }
    void setFile(std::optional<core::ServerRecord> file);
    //! Whether a file is being chosen or uploaded.
    bool isBusy() const;
    widget::StorageUploadWidget *upload() const { return m_upload; }
    QWidget *removeButton() const { return m_remove; }

signals:
    //! An upload started or ended.
    void busyChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<core::ServerRecord> m_file;
    QStackedWidget *m_stack;
    widget::StorageUploadWidget *m_upload;
    QWidget *m_filled;
    QWidget *m_preview = nullptr;
    QWidget *m_remove;
};

//! The body mass index of a height (cm) and weight (kg) text with one decimal: none when either
//! is empty or no number (a point or a comma), or the height is not above 0.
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
    //! The first (0) or second (1) attached file.
    OlcumFileSlot *fileSlot(int index) const { return m_files[index]; }
    bool isSaving() const { return m_saving; }
    void setDate(const QDateTime &when) { m_date = when; }
    //! The body the save sends.
    QJsonObject body() const;
    //! Why the typed values cannot be saved: height or weight blank, or a number field that
    //! reads as no number (named); none when they can.
    std::optional<QString> refusal() const;
    QCoro::Task<> save();

private:
    core::ServerRecord m_member;
    std::optional<OlcumModel> m_olcum;
    VucutOlcumleriProvider m_api;
    QHash<QString, QLineEdit *> m_fields;
    OlcumFileSlot *m_files[2] = {};
    std::optional<QDateTime> m_date;
    QStackedWidget *m_stack;
    QLabel *m_bmi;
    QWidget *m_save;
    bool m_saving = false;

    bool uploading() const;
};

} // namespace diyetisyen
