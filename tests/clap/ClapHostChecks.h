#pragma once

// The checks the test host runs on a CLAP binary through the C API alone,
// the same natively, under Wine and under qemu: descriptors, ports,
// parameters and their texts, renders across block sizes and buffers,
// events at their frames, state, and activation cycles. Each failure is
// printed; the result is the number of failures.

#include <string>

namespace tavik::test
{

int runClapChecks (const std::string& clapFile);

} // namespace tavik::test
