/*
 * Reads a component's declared fields from a JSON object and writes them back as JSON. The
 * reader's Field calls fetch a key through Get, convert it with FromJson and store the result, or
 * add a message to the error list and keep the old value. References to objects are queued as
 * PendingRef entries, to be bound later. CheckUnknown compares the object's keys with the names
 * asked for so far, so it has to run after the field calls. FieldsOf goes the other way, running
 * Reflect with a writer that fills one JSON object.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

using nlohmann::json;

nlohmann::json ToJson(Vec2 v) {
    return json::array({v.x, v.y});
}
nlohmann::json ToJson(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

std::string ColorToHex(Color c) {
    char buf[16];
    // Padding to eight digits keeps a leading zero channel: opaque green gives "#00FF00FF".
    // Channels outside [0, 1] are clamped by ToRGBA32.
    std::snprintf(buf, sizeof buf, "#%08X", static_cast<unsigned>(c.ToRGBA32()));
    return buf;
}

namespace {
/// A number a float holds (a larger double would not convert).
bool IsFloat(const json& j) {
    // Compared as a double, before any narrowing: 1e39 is refused here. A NaN fails the comparison
    // too.
    return j.is_number() && std::fabs(j.get<double>()) <= FLT_MAX;
}

/// A list of `min` to `max` floats.
bool IsFloatList(const json& j, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    return std::all_of(j.begin(), j.end(), IsFloat);
}
}  // namespace

bool FromJson(const json& j, Vec2& v) {
    if (!IsFloatList(j, 2, 2)) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool FromJson(const json& j, Vec3& v) {
    if (!IsFloatList(j, 2, 3)) return false;
    // Two numbers are enough for a Vec3; z then becomes 0 whatever it was before.
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
    return true;
}

bool FromJson(const json& j, Color& c) {
    // Text goes by the hex rules, which leave `c` untouched on failure. The list form below takes
    // its numbers as they are, without clamping to [0, 1], and a missing alpha means opaque.
    if (j.is_string()) return Color::FromHex(j.get<std::string>().c_str(), c);
    if (!IsFloatList(j, 3, 4)) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.f};
    return true;
}

namespace {
// The plain kinds, read the way the public FromJson overloads read theirs.
bool FromJson(const json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

bool FromJson(const json& j, float& v) {
    if (!IsFloat(j)) return false;
    v = j.get<float>();
    return true;
}

bool FromJson(const json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

// A list whose every element reads as T; `v` is left as it was otherwise.
template <class T>
bool ListFromJson(const json& j, std::vector<T>& v) {
    if (!j.is_array()) return false;
    // Elements go into a separate list first, so a bad third element does not leave the field with
    // two new ones.
    std::vector<T> out;
    for (auto& e : j) {
        T x;
        // The overloads in this unnamed namespace hide the public ones from ordinary lookup; those
        // for Vec2 and Color are still found through the namespace of their argument types.
        if (!FromJson(e, x)) return false;
        out.push_back(x);
    }
    v = std::move(out);
    return true;
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& obj, std::string where, std::string scope,
                                 std::vector<std::string>& errors, std::vector<PendingRef>& refs)
    : obj_(obj), where_(std::move(where)), scope_(std::move(scope)), errors_(errors), refs_(refs) {}

namespace {
/// "1e+39" and the like, for messages.
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

/// The first number in `j` (a field's value: a number or lists of them) that no float holds.
const json* BeyondFloat(const json& j) {
    // A work list instead of recursion, so that deeply nested input does not use up the call
    // stack.
    std::vector<const json*> todo = {&j};
    while (!todo.empty()) {
        const json* e = todo.back();
        todo.pop_back();
        if (e->is_number()) {
            // Written as a negated "fits" test so that a NaN counts as beyond the range as well.
            if (!(std::fabs(e->get<double>()) <= FLT_MAX)) return e;
        } else if (e->is_structured()) {
            for (const json& c : *e) todo.push_back(&c);
        }
    }
    return nullptr;
}

/// Whether the whole number `j` fits an int (beyond, it would wrap round).
bool FitsInt(const json& j) {
    // Needs a whole number, which callers check first. Unsigned values are tested apart because
    // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass.
    return j.is_number_unsigned()
               ? j.get<std::uint64_t>() <= INT_MAX
               : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
}
}  // namespace

std::string FieldRange::Text() const {
    // An excluded lower bound shows as a round bracket, such as "(0, 1]"; the upper bound is shown
    // as included.
    return (aboveLo ? "(" : "[") + NumberText(lo) + ", " + NumberText(hi) + "]";
}

const json* JsonFieldReader::Get(const char* name) {
    // Noted before the lookup and the size check, so a field with a bad value is not also reported
    // as unknown.
    seen_.emplace_back(name);
    auto it = obj_.find(name);
    if (it == obj_.end()) return nullptr;
    if (const json* big = BeyondFloat(*it)) {
        // The message is added here and null returned, so callers treat null as "nothing to store"
        // and add no second message.
        Fail(name, NumberText(big->get<double>()) + " is more than a number here can hold");
        return nullptr;
    }
    return &*it;
}

void JsonFieldReader::Fail(const char* name, const std::string& what) {
    errors_.push_back(where_ + " field '" + name + "': " + what);
}

void JsonFieldReader::CheckUnknown(const std::vector<std::string>& ignore) {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        const std::string& k = it.key();
        // Reports the keys that were neither asked for through Get nor listed in `ignore`, which
        // catches misspelt names.
        if (std::find(seen_.begin(), seen_.end(), k) != seen_.end()) continue;
        if (std::find(ignore.begin(), ignore.end(), k) != ignore.end()) continue;
        errors_.push_back(where_ + " field '" + k + "': unknown field");
    }
}

void JsonFieldReader::Field(const char* name, bool& v) {
    // An absent key is no error: the value set beforehand stays as the default. The other plain
    // overloads work the same way.
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected true or false");
}

void JsonFieldReader::Field(const char* name, int& v) {
    if (auto* j = Get(name)) {
        // The kind of number counts, not its value: 2.0 is stored as floating point and is
        // refused, while 2 is accepted.
        if (!j->is_number_integer())
            Fail(name, "expected a whole number");
        else if (!FitsInt(*j))
            Fail(name, j->dump() + " is outside the whole numbers a field holds");
        else
            v = j->get<int>();
    }
}

void JsonFieldReader::Field(const char* name, float& v) {
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected a number");
}

void JsonFieldReader::Field(const char* name, std::string& v) {
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected a text");
}

void JsonFieldReader::Field(const char* name, Vec2& v) {
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected [x, y]");
}

void JsonFieldReader::Field(const char* name, Vec3& v) {
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected [x, y] or [x, y, z]");
}

void JsonFieldReader::Field(const char* name, Color& v) {
    if (auto* j = Get(name))
        if (!FromJson(*j, v)) Fail(name, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void JsonFieldReader::Field(const char* name, std::vector<bool>& v) {
    auto* j = Get(name);
    if (!j) return;
    // A count from 0 to 64 makes that many unticked entries, so 3 gives three times false. Other
    // numbers, such as -1 or 65, fall through to the list check and fail there.
    if (j->is_number_integer() && FitsInt(*j) && j->get<int>() >= 0 && j->get<int>() <= 64) {
        v.assign(j->get<int>(), false);  // a checklist may be given by its length
        return;
    }
    if (!j->is_array()) return Fail(name, "expected a list of true/false or a count");
    if (!ListFromJson(*j, v)) Fail(name, "expected a list of true/false");
}

void JsonFieldReader::Field(const char* name, std::vector<float>& v) {
    if (auto* j = Get(name))
        if (!ListFromJson(*j, v)) Fail(name, "expected a list of numbers");
}

void JsonFieldReader::Field(const char* name, std::vector<Vec2>& v) {
    if (auto* j = Get(name))
        if (!ListFromJson(*j, v)) Fail(name, "expected a list of [x, y]");
}

void JsonFieldReader::Field(const char* name, std::vector<Color>& v) {
    if (auto* j = Get(name))
        if (!ListFromJson(*j, v)) Fail(name, "expected a list of colours");
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& v) {
    if (auto* j = Get(name))
        if (!ListFromJson(*j, v)) Fail(name, "expected a list of texts");
}

// Accepts a listed name or the number of a listed entry. Anything else leaves `v` alone and
// reports the allowed names, joined as "A, B, C".
void JsonFieldReader::EnumField(const char* name, int& v, std::span<const EnumName> names) {
    auto* j = Get(name);
    if (!j) return;
    if (j->is_string()) {
        for (auto& [n, val] : names)
            if (j->get<std::string>() == n) {
                v = val;
                return;
            }
    } else if (j->is_number_integer() && FitsInt(*j)) {
        for (auto& [n, val] : names)
            if (j->get<int>() == val) {
                v = val;
                return;
            }
    }
    std::string allowed;
    for (auto& [n, val] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Fail(name, "expected one of " + allowed);
}

void JsonFieldReader::RefField(const char* name, const RefSlot& slot) {
    auto* j = Get(name);
    // Absent and null both leave the pointer as it is and queue nothing.
    if (!j || j->is_null()) return;
    if (!j->is_string()) return Fail(name, "expected the id or path of an object");
    PendingRef r;
    r.where = where_ + " field '" + name + "'";
    r.target = j->get<std::string>();
    r.scope = scope_;
    // The slots made in FieldVisitor::Ref hold a reference to the component's own pointer, so the
    // component must stay in place until this entry is bound.
    r.slot = slot;
    refs_.push_back(std::move(r));
}

void JsonFieldReader::RefListField(const char* name, const RefListSlot& slot) {
    auto* j = Get(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, "expected a list of object ids or paths");
    // Sized before anything is queued, with empty entries, because binding later writes to
    // list[i]. The list must keep this length until then.
    slot.resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        const json& e = (*j)[i];
        // A null keeps its place as an empty entry, so the positions of later entries do not
        // shift.
        if (e.is_null()) continue;
        if (!e.is_string()) return Fail(name, "expected a list of object ids or paths");
        PendingRef r;
        r.where = where_ + " field '" + name + "[" + std::to_string(i) + "]'";
        r.target = e.get<std::string>();
        r.scope = scope_;
        r.list = slot;
        r.index = i;
        r.isList = true;
        refs_.push_back(std::move(r));
    }
}

void JsonFieldReader::Field(const char* name, float& v, FieldRange range) {
    // Goes through the plain overload so that the name is still noted as asked for. The default
    // itself is not checked against the range.
    if (!obj_.contains(name)) return Field(name, v);
    // The plain overload returns nothing, so a grown error list is the sign that it failed.
    // Reading into a copy keeps `v` unchanged when the range check fails.
    const std::size_t before = errors_.size();
    float read = v;
    Field(name, read);
    if (errors_.size() != before) return;
    if (!range.Holds(read)) return Fail(name, NumberText(read) + " is outside " + range.Text());
    v = read;
}

void JsonFieldReader::Field(const char* name, Vec2& v, FieldRange range) {
    if (!obj_.contains(name)) return Field(name, v);
    const std::size_t before = errors_.size();
    Vec2 read = v;
    Field(name, read);
    if (errors_.size() != before) return;
    // Stops at the first axis out of range, x before y, so one field gives one message.
    for (auto [axis, c] : {std::pair{"x", read.x}, std::pair{"y", read.y}})
        if (!range.Holds(c))
            return Fail(name,
                        std::string(axis) + " " + NumberText(c) + " is outside " + range.Text());
    v = read;
}

void JsonFieldReader::Field(const char* name, std::vector<Vec2>& v, FieldRange range) {
    if (!obj_.contains(name)) return Field(name, v);
    const std::size_t before = errors_.size();
    std::vector<Vec2> read = v;
    Field(name, read);
    if (errors_.size() != before) return;
    // Points are counted from 0 in the message. An empty list passes and replaces the old points.
    for (std::size_t i = 0; i < read.size(); ++i)
        for (auto [axis, c] : {std::pair{"x", read[i].x}, std::pair{"y", read[i].y}})
            if (!range.Holds(c))
                return Fail(name, "point " + std::to_string(i) + " " + axis + " " + NumberText(c) +
                                      " is outside " + range.Text());
    v = std::move(read);
}

// Reflect takes its fields by reference, hence the non-const component; the writer's methods here
// only read them.
json FieldsOf(Component& c) {
    JsonFieldWriter writer;
    c.Reflect(writer);
    return std::move(writer.out);
}

void JsonFieldWriter::Field(const char* name, Vec2& v) {
    out[name] = ToJson(v);
}
void JsonFieldWriter::Field(const char* name, Vec3& v) {
    out[name] = ToJson(v);
}
void JsonFieldWriter::Field(const char* name, Color& v) {
    out[name] = ColorToHex(v);
}
void JsonFieldWriter::Field(const char* name, std::vector<bool>& v) {
    json a = json::array();
    // Written out in full, even if the file gave the checklist as a count.
    for (bool b : v) a.push_back(b);
    out[name] = a;
}
void JsonFieldWriter::Field(const char* name, std::vector<Vec2>& v) {
    json a = json::array();
    for (auto p : v) a.push_back(ToJson(p));
    out[name] = a;
}
void JsonFieldWriter::Field(const char* name, std::vector<Color>& v) {
    json a = json::array();
    for (auto c : v) a.push_back(ColorToHex(c));
    out[name] = a;
}
void JsonFieldWriter::EnumField(const char* name, int& v, std::span<const EnumName> names) {
    // The first entry with this value gives the name; a value without an entry is written as its
    // number.
    for (auto& [n, val] : names)
        if (val == v) {
            out[name] = n;
            return;
        }
    out[name] = v;
}

namespace {
json RefJson(Object* o) {
    if (!o) return nullptr;
    // The id is preferred and the path used when there is none; the reader takes either. No object
    // becomes null, which the reader skips.
    return o->id().empty() ? json(o->Path()) : json(o->id());
}
}  // namespace

void JsonFieldWriter::RefField(const char* name, const RefSlot& slot) {
    out[name] = RefJson(slot.get());
}
void JsonFieldWriter::RefListField(const char* name, const RefListSlot& slot) {
    json a = json::array();
    // Empty entries are written as null, so each reference returns to the same index when read.
    for (std::size_t i = 0; i < slot.size(); ++i) a.push_back(RefJson(slot.get(i)));
    out[name] = a;
}

}  // namespace engine
