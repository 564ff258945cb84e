// File > Export's plot settings: what the tool's --plot options set (pens, hatch spacing,
// margin, tolerance, hidden lines, and for G-code the pen commands and feeds), with the
// tool's defaults, read and refused by the reader the tool uses (plot/plot_settings_text.h).
#pragma once

#include <QSettings>
#include <QWidget>

#include "core/document.h"
#include "plot/plot_settings_text.h"
#include "render/export_file.h"

namespace sl::studio {

// The dialog's labels, which its messages name ("Hatch spacing: the spacing must be above 0 mm").
const host::PlotSettingNames& plotSettingLabels();

// Asks the settings of a plot in `format` (the G-code rows only for G-code) on `page`,
// starting from `text`. A value the plot refuses is said under the rows and the dialog stays.
// True, with `text` the accepted values, when the user accepted.
bool askPlotSettings(QWidget* parent, host::ExportFormat format, const host::PageSize& page,
                     host::PlotSettingsText& text);

// The settings last accepted, kept for the next run of the app under "export/plot/".
void storePlotSettings(QSettings& settings, const host::PlotSettingsText& text);
void restorePlotSettings(const QSettings& settings, host::PlotSettingsText& text);

}  // namespace sl::studio
