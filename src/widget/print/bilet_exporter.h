#pragma once

#include "widget/print/tasarim_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <stdexcept>

namespace widget {

//! Thrown by `BiletExporter::autoPrint` when it is given no design.
class MissingDesignError : public std::runtime_error
{
public:
    MissingDesignError();
};

//! Prints designs through the printer every page prints through (`PrintSeams::printer`).
class BiletExporter
{
public:
    //! Prints `design` filled with `parameters`, one page of the design's own size. True when
    //! the job was handed to the printer; false when the printer refused it or the user
    //! cancelled. Throws MissingDesignError (with a translated text) without a design.
    static QCoro::Task<bool> autoPrint(QPointer<QWidget> context,
                                       std::optional<TasarimModel> design,
                                       TasarimParameters parameters);

    //! The print job's name for a design: its name reduced to letters, digits, blanks, "-" and
    //! "_" (it may become a file name), "tasarim" when nothing is left.
    static QString jobName(const TasarimModel &design);
};

} // namespace widget
