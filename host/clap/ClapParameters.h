#pragma once

// What CLAP hosts see of the five parameters: their stable IDs (the ones the
// framework's VST3 gives them), their info, and the texts of their values.
// Values are the parameters' normalised values, 0 to 1, as in the VST3 and
// the LV2, except "Bypass", which CLAP hosts see as a stepped 0 (off) or
// 1 (on), so that a host's own bypass button is Tavik's.

#include <clap/ext/params.h>

#include <optional>
#include <string>

namespace tavik::clap
{

// The ID of parameter `index`, and the index of an ID (-1 for none).
clap_id parameterId (int index);
int parameterIndexOf (clap_id id);

// The info a host lists for parameter `index`.
void describeParameter (int index, clap_param_info_t& info);

// The value hosts see for a normalised value, and the normalised value a
// finite host value stands for (limited to 0 to 1).
double hostValueOf (int index, float normalised);
float normalisedOf (int index, double hostValue);

// The readout text of a host value ("30", "Medium", "460 Hz", "-6.02 dB",
// "Off"), and the host value a text in that form stands for; nothing for a
// text that is not one.
std::string textOf (int index, double hostValue);
std::optional<double> valueOfText (int index, const char* text);

} // namespace tavik::clap
