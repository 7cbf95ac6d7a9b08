// The registered members of a reflected object as its property panel lays them out: the name,
// the member type, whether it is shown read-only, and the range record of a slider.
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"

#include <ostream>
#include <string>
#include <vector>

struct MemberRow {
    std::string name, type;
    bool readOnly = false;
    // Float sliders: minimum, maximum, third value, display scale; integer sliders: the first two.
    std::vector<float> range = {};

    bool operator==(const MemberRow& o) const {
        return name == o.name && type == o.type && readOnly == o.readOnly && range == o.range;
    }
};

inline std::ostream& operator<<(std::ostream& out, const MemberRow& r) {
    out << r.name << " " << r.type << (r.readOnly ? " read-only" : "");
    for (float v : r.range) out << " " << v;
    return out;
}

inline std::vector<MemberRow> MemberLayout(BaseClass& object) {
    std::vector<MemberRow> rows;
    for (int i = 0; i < object.GetAmountOfElements(); ++i) {
        const OneClassMemberStorage* m = object.GetElementCMS(i);
        MemberRow row{m->Name != nullptr ? m->Name : "", m->Class != nullptr ? m->Class->GetClassName() : "",
                      m->ReadOnly};
        if (row.type == "CtrlFSlider" && m->Extra != nullptr) {
            const auto* r = static_cast<const CtrlFSliderRange*>(m->Extra);
            row.range = {r->Min, r->Max, r->Third, r->Fourth};
        } else if (row.type == "CtrlISlider" && m->Extra != nullptr) {
            const auto* r = static_cast<const CtrlISliderRange*>(m->Extra);
            row.range = {float(r->Min), float(r->Max)};
        }
        rows.push_back(row);
    }
    return rows;
}
