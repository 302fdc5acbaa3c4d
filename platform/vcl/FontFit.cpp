/*
 * Finds the label whose text overflows its scaled width the most and returns that ratio, never
 * above 1.
 */
#include "platform/vcl/FontFit.h"

#include <algorithm>

#include "platform/vcl/Geometry.h"

namespace vcl {

double NarrowestFit(const FormDefinition& definition, double scale,
                    const std::function<int(const std::string& text)>& width) {
    double narrowest = 1.0;
    for (const ControlDefinition& c : definition.controls) {
        if (c.type == ControlClass::Label && !c.text.empty()) {
            // Skips a zero measurement, which could not be divided by.
            if (const int measured = width(c.text); measured > 0) {
                // A label 100 wide at scale 1.5 has 150 pixels; a text measuring 200 gives 0.75.
                narrowest = std::min(narrowest, static_cast<double>(Scaled(c.width, scale)) /
                                                    static_cast<double>(measured));
            }
        }
    }
    return narrowest;
}

}  // namespace vcl
