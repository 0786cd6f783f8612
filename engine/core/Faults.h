#pragma once
// Faults of authored data found by a check. Each component states its own invariants in
// Component::Validate, beside the fields it declares in Reflect; a check collects them for a
// whole scene. Every fault names the file, the object, the field and what is wrong, so a
// designer can go straight to it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;

/// One fault of an authored file.
struct Fault {
    std::string file;     ///< as the check was given it ("scenes/Normal_03.json")
    std::string object;   ///< the object's path ("GamePlay/Guard"); "-" for the scene itself
    std::string field;    ///< the field, component type or part of the object at fault
    std::string message;  ///< what is wrong, in a designer's words
    /// "file: object 'path' field 'field': message".
    std::string Text() const;
};

/// The faults found in one file.
class Faults {
  public:
    /// Faults of `file` (a path as the reader should see it).
    explicit Faults(std::string file);

    /// Records that `field` of `object` (null: the scene as a whole) is wrong.
    void Add(const Object* object, std::string field, std::string message);
    /// Records a fault when `index` is not an entry of the list `list` of `size` entries
    /// ("2 is outside lose (1 entry)"); true when it is one.
    bool RequireIndex(const Object* object, std::string field, int index, std::string_view list,
                      std::size_t size);
    /// Asks every component of every object of `world`, inactive ones included, for its
    /// faults, in object and attach order. The components need not be awake.
    void Collect(const World& world);

    const std::string& file() const { return file_; }
    const std::vector<Fault>& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    /// Each fault's Text(), in the order found.
    std::vector<std::string> Lines() const;

  private:
    std::string file_;
    std::vector<Fault> list_;
};

}  // namespace engine
