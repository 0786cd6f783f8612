/*
 * Builds objects in a World from JSON scene and prefab documents. LoadScene and Instantiate fetch
 * a document, then BuildObject walks it depth first, merging prefab files through ExpandPrefab and
 * creating each object before its components and children. Ids, references and errors gather in
 * one Ctx per load. References wait until the whole tree exists, when Finish has Resolve bind
 * them, and only then are objects activated. Building goes on after most mistakes to report more
 * of them, but a single one makes Finish destroy what was built.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/WorldLimits.h"

namespace engine {

using nlohmann::json;

struct SceneLoader::Ctx {
    World& world;
    std::string file;
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    std::vector<Object*> roots;
    // Keys are full scoped ids: object knob inside the instance door1 is stored as door1/knob.
    std::map<std::string, Object*> byId;
    int anonymous = 0;
    /// Prefab files whose contents are being built, outermost first.
    std::vector<std::string> prefabChain;
};

namespace {
constexpr int kMaxPrefabDepth = 8;
const std::vector<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                              "active",     "position", "rotation", "scale",
                                              "components", "children", "prefab",   "override"};

// Points into obj's own list. With two components of one type the first is taken.
json* FindComponent(json& obj, const std::string& type) {
    if (!obj.contains("components") || !obj["components"].is_array()) return nullptr;
    for (auto& c : obj["components"])
        if (TextOr(c, "type", "") == type) return &c;
    return nullptr;
}

// Follows a path such as Body/Arm through the nested children lists: the first step reads Body up
// to the slash at 4, the second reads Arm from 5 to the end. Only children written in this JSON
// are found; a child that is itself a prefab instance has not been expanded yet.
json* FindChild(json& obj, const std::string& path) {
    json* cur = &obj;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!cur->contains("children") || !(*cur)["children"].is_array()) return nullptr;
        json* next = nullptr;
        for (auto& ch : (*cur)["children"])
            if (ch.is_object() && TextOr(ch, "name", "") == part) next = &ch;
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

/// Object keys an override may replace on a child of a prefab.
const std::vector<std::string> kChildOverrideKeys = {"name",     "tag",      "layer", "active",
                                                     "position", "rotation", "scale"};

/// The list `obj[key]`, or null when absent.
const json* ListOf(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

// Handles an override key that names a child instead of a component. Each value replaces the
// child's old one whole, and its type is checked later, when BuildObject reads the child. After a
// false return base may be partly changed; ExpandPrefab then gives up and discards it.
bool SceneLoader::OverrideChild(Ctx& ctx, json& base, const std::string& path, const json& keys,
                                const std::string& where, const std::string& prefab) {
    json* child = FindChild(base, path);
    if (!child) {
        ctx.errors.push_back(where + " field 'override." + path + "': prefab '" + prefab +
                             "' has no component " + path + " and no child '" + path + "'");
        return false;
    }
    if (!keys.is_object()) {
        ctx.errors.push_back(where + " field 'override." + path +
                             "': expected an object of the child's keys");
        return false;
    }
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        if (std::find(kChildOverrideKeys.begin(), kChildOverrideKeys.end(), k.key()) ==
            kChildOverrideKeys.end()) {
            ctx.errors.push_back(where + " field 'override." + path + "." + k.key() +
                                 "': a child override sets name, tag, layer, active, position, "
                                 "rotation or scale (components: '" +
                                 path + ":Type')");
            return false;
        }
        (*child)[k.key()] = k.value();
    }
    return true;
}

SceneLoader::SceneLoader(Resources& resources, const ComponentRegistry& registry)
    : resources_(resources), registry_(registry) {}

// Merges a prefab file and the instance desc into one object description. Later layers win: the
// file's content, then the instance's plain keys, then its overrides. files collects the name of
// each prefab file merged, which BuildObject needs for the cycle check on children. On failure one
// error has been added and out is left as it was.
bool SceneLoader::ExpandPrefab(Ctx& ctx, const json& desc, const std::string& where,
                               std::vector<std::string>& files, json& out,
                               std::string* prefabRootId) {
    if (!desc["prefab"].is_string()) {
        ctx.errors.push_back(where + " field 'prefab': expected a prefab name");
        return false;
    }
    std::string name = desc["prefab"].get<std::string>();
    // Two chains matter: prefabChain catches a prefab whose descendant is an instance of it again,
    // files catches a prefab file that is, directly or through others, an instance of itself.
    const auto inside = [&](const std::vector<std::string>& chain) {
        return std::find(chain.begin(), chain.end(), name) != chain.end();
    };
    if (inside(ctx.prefabChain) || inside(files)) {
        ctx.errors.push_back(where + " field 'prefab': prefab '" + name + "' contains itself");
        return false;
    }
    // Counts the files already open, so eight may nest and a ninth is refused.
    if (ctx.prefabChain.size() + files.size() >= kMaxPrefabDepth) {
        ctx.errors.push_back(where + " field 'prefab': prefabs nest too deep");
        return false;
    }
    files.push_back(name);
    std::string err;
    auto pdoc = resources_.Document("prefabs/" + name + ".json", err);
    if (!pdoc || !pdoc->is_object()) {
        ctx.errors.push_back(where +
                             " field 'prefab': " + (pdoc ? "prefab is not an object" : err));
        return false;
    }
    // Taken from the file itself, before the instance's id can replace it in base. The recursive
    // call passes null, so only the outermost prefab file supplies this id.
    if (prefabRootId && pdoc->contains("id") && (*pdoc)["id"].is_string())
        *prefabRootId = (*pdoc)["id"].get<std::string>();
    // The prefab file itself may be an instance of another prefab: merge that one whole (a
    // prefab file is small), its own lists after the inner prefab's.
    json base;
    if (pdoc->contains("prefab")) {
        const std::string inner =
            "prefabs/" + name + ".json: object '" + TextOr(*pdoc, "name", name) + "'";
        if (!ExpandPrefab(ctx, *pdoc, inner, files, base, nullptr)) return false;
        for (const char* list : {"components", "children"}) {
            const json* l = ListOf(*pdoc, list);
            if (!l) continue;
            if (!l->is_array() || (base.contains(list) && !base[list].is_array())) {
                ctx.errors.push_back(inner + " field '" + list + "': expected a list");
                return false;
            }
            // An absent list becomes an array on the first push_back. Inner components A and B
            // with own component C give A, B, C.
            for (auto& c : *l) base[list].push_back(c);
        }
    } else {
        base = *pdoc;
    }
    if (!base.contains("name")) base["name"] = name;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& k = it.key();
        if (k == "prefab" || k == "override" || k == "children" || k == "components") continue;
        base[k] = it.value();
    }
    // The instance's own lists are built after the prefab's (BuildObject walks them in place:
    // copying them here would copy every subtree once per level of nesting).
    for (const char* list : {"components", "children"}) {
        const json* l = ListOf(desc, list);
        if (l && !l->is_array()) {
            ctx.errors.push_back(where + " field '" + list + "': expected a list");
            return false;
        }
        if (base.contains(list) && !base[list].is_array()) {
            ctx.errors.push_back(where + " field '" + list + "': prefab '" + name +
                                 "' has no list there");
            return false;
        }
    }
    // Overrides change the prefab's own components, before the instance adds its own.
    if (desc.contains("override")) {
        const json& ov = desc["override"];
        if (!ov.is_object()) {
            ctx.errors.push_back(where + " field 'override': expected an object");
            return false;
        }
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            std::string key = it.key(), childPath, type = key;
            // The last colon splits the child path from the component type: Body/Arm:Sprite
            // changes Sprite on Body/Arm. Without a colon the key is first tried as a component of
            // the root, so on a name clash the component wins over the child.
            if (auto colon = key.rfind(':'); colon != std::string::npos) {
                childPath = key.substr(0, colon);
                type = key.substr(colon + 1);
            } else if (!FindComponent(base, key)) {
                // Not a component of the root: a child's path, whose object keys (position,
                // rotation, ...) are replaced.
                if (!OverrideChild(ctx, base, key, it.value(), where, name)) return false;
                continue;
            }
            json* target = childPath.empty() ? &base : FindChild(base, childPath);
            json* comp = target ? FindComponent(*target, type) : nullptr;
            if (!comp || !it.value().is_object()) {
                ctx.errors.push_back(where + " field 'override." + key + "': prefab '" + name +
                                     "' has no component " + type +
                                     (childPath.empty() ? "" : " on child '" + childPath + "'"));
                return false;
            }
            // Merge patch semantics: fields named in the override change, the others stay, a null
            // removes a field and an array is replaced whole.
            comp->merge_patch(it.value());
        }
    }
    out = std::move(base);
    return true;
}

// Creates one object with its subtree. Null comes back only if the object itself could not be
// made; other mistakes go to ctx.errors while building goes on, so a non-null result does not mean
// success. scope is the id prefix of the enclosing prefab instances, empty or ending in a slash,
// and level is the number of ancestors.
Object* SceneLoader::BuildObject(Ctx& ctx, const json& rawDesc, Object* parent,
                                 const std::string& scope, const std::string& parentPath,
                                 int level) {
    std::string provisional = parentPath.empty() ? "" : parentPath + "/";
    if (!rawDesc.is_object()) {
        ctx.errors.push_back(ctx.file + ": object under '" + parentPath + "': expected an object");
        return nullptr;
    }
    // An instance without a name is known by its prefab's until the prefab gives it one.
    std::string where0 = ctx.file + ": object '" + provisional +
                         TextOr(rawDesc, rawDesc.contains("name") ? "name" : "prefab", "Object") +
                         "'";
    // A root is level 0, so kMaxObjectDepth levels fit. This also bounds the recursion.
    if (level >= kMaxObjectDepth) {
        ctx.errors.push_back(where0 + ": objects nest deeper than " +
                             std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    const bool isPrefab = rawDesc.contains("prefab");
    json expanded;
    std::vector<std::string> files;  // the prefab files the object's own content comes from
    std::string prefabRootId;
    // Expanded before CreateObject, so a broken prefab leaves no object behind.
    if (isPrefab && !ExpandPrefab(ctx, rawDesc, where0, files, expanded, &prefabRootId))
        return nullptr;
    // desc and the lists below point into expanded or rawDesc, so expanded must stay unchanged
    // from here on.
    const json& desc = isPrefab ? expanded : rawDesc;
    // Lists built in order: the object's (the prefab's, for an instance), then the instance's.
    std::vector<const json*> componentLists, childLists;
    for (const json* from : {&desc, isPrefab ? &rawDesc : nullptr}) {
        if (!from) continue;
        if (const json* l = ListOf(*from, "components")) componentLists.push_back(l);
        if (const json* l = ListOf(*from, "children")) childLists.push_back(l);
    }

    std::string name = TextOr(desc, "name", "Object");
    std::string path = provisional + name;
    std::string where = ctx.file + ": object '" + path + "'";
    Object& o = ctx.world.CreateObject(name, parent);
    if (!parent) ctx.roots.push_back(&o);

    // Ids inside a prefab instance are scoped by the instance's own id.
    std::string id;
    if (desc.contains("id")) {
        if (!desc["id"].is_string())
            ctx.errors.push_back(where + " field 'id': expected a text");
        else
            id = desc["id"].get<std::string>();
    }
    std::string fullId = id.empty() ? "" : scope + id;
    // An instance is known outside by the id it is given; the prefab's own id serves inside.
    if (isPrefab)
        fullId = rawDesc.contains("id") && rawDesc["id"].is_string()
                     ? scope + rawDesc["id"].get<std::string>()
                     : "";
    // An instance opens a new scope for its content. Given id door1 at the top level, its children
    // get the prefix door1/; if it has no id, is named Door and is the first such instance, they
    // get Door#1/. Two copies of one prefab without ids therefore keep their contents apart.
    std::string childScope = scope;
    if (isPrefab)
        childScope =
            (fullId.empty() ? scope + name + "#" + std::to_string(++ctx.anonymous) : fullId) + "/";
    if (!fullId.empty()) {
        if (ctx.byId.count(fullId))
            ctx.errors.push_back(where + " field 'id': id '" + fullId + "' is used twice");
        // On a duplicate the later object takes the entry, but the error just recorded keeps
        // Resolve from running.
        ctx.byId[fullId] = &o;
        o.SetId(fullId);
    }
    // Inside the prefab its root keeps its own id, whatever the instance calls it.
    if (isPrefab && !prefabRootId.empty()) ctx.byId.emplace(childScope + prefabRootId, &o);
    // desc is the merged description, so misspelled keys of the prefab file and of the instance
    // both show up here.
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
            ctx.errors.push_back(where + " field '" + it.key() + "': unknown field");

    if (desc.contains("name") && !desc["name"].is_string())
        ctx.errors.push_back(where + " field 'name': expected a text");
    if (desc.contains("tag")) {
        if (desc["tag"].is_string())
            o.tag = desc["tag"].get<std::string>();
        else
            ctx.errors.push_back(where + " field 'tag': expected a text");
    }
    if (desc.contains("layer")) {
        const json& l = desc["layer"];
        // A layer is a name or an integer; every other JSON type, 2.0 included, becomes -1 and
        // fails the 0 to 31 test.
        int idx = l.is_string() ? ctx.world.layers().IndexOf(l.get<std::string>())
                                : (l.is_number_integer() ? l.get<int>() : -1);
        if (idx < 0 || idx > 31)
            ctx.errors.push_back(where + " field 'layer': unknown layer " + JsonBrief(l));
        else
            o.layer = idx;
    }
    ReadTransform(ctx, desc, where, o);
    for (const json* list : componentLists) {
        if (!list->is_array()) {
            ctx.errors.push_back(where + " field 'components': expected a list");
            continue;
        }
        for (auto& cd : *list) {
            if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
                ctx.errors.push_back(where + " field 'components': each entry needs a \"type\"");
                continue;
            }
            std::string type = cd["type"].get<std::string>();
            auto comp = registry_.Create(type);
            if (!comp) {
                ctx.errors.push_back(where + " field 'components': unknown component '" + type +
                                     "'");
                continue;
            }
            Component& c = o.AddComponent(std::move(comp));
            std::string cwhere = where + " component '" + type + "'";
            // Reads with childScope, not scope, so that a component on a prefab's root can name
            // objects inside that prefab by their short ids.
            JsonFieldReader reader(cd, cwhere, childScope, ctx.errors, ctx.refs);
            c.Reflect(reader);
            reader.CheckUnknown({"type", "enabled"});
            if (cd.contains("enabled")) {
                if (cd["enabled"].is_boolean())
                    c.SetEnabled(cd["enabled"].get<bool>());
                else
                    ctx.errors.push_back(cwhere + " field 'enabled': expected true or false");
            }
        }
    }
    for (const json* list : childLists) {
        if (!list->is_array()) {
            ctx.errors.push_back(where + " field 'children': expected a list");
            continue;
        }
        // Children from the prefab's file are inside it (a prefab there that is already being
        // built would never end); the instance's own are beside it.
        const bool fromPrefab = isPrefab && list != ListOf(rawDesc, "children");
        // Insert and resize must stay paired around the recursion. With files car and vehicle, the
        // chain grows by two names while the prefab's children are built and shrinks by two
        // afterwards.
        if (fromPrefab) ctx.prefabChain.insert(ctx.prefabChain.end(), files.begin(), files.end());
        for (auto& ch : *list) BuildObject(ctx, ch, &o, childScope, path, level + 1);
        if (fromPrefab) ctx.prefabChain.resize(ctx.prefabChain.size() - files.size());
    }
    if (desc.contains("active")) {
        if (desc["active"].is_boolean())
            o.SetActive(desc["active"].get<bool>());
        else
            ctx.errors.push_back(where + " field 'active': expected true or false");
    }
    return &o;
}

// A missing key leaves the object's present value. A malformed or out-of-range one adds an error
// and sets nothing.
void SceneLoader::ReadTransform(Ctx& ctx, const json& desc, const std::string& where, Object& o) {
    // Numbers kept to WorldLimits: the physics takes its bodies and shapes from here.
    auto fail = [&](const char* field, const std::string& what) {
        ctx.errors.push_back(where + " field '" + field + "': " + what);
    };
    auto outside = [](const char* axis, double v, double limit) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%s%g is outside [-%g, %g]", axis, *axis ? " " : "", v,
                      limit, limit);
        return std::string(buf);
    };
    if (desc.contains("position")) {
        const json& p = desc["position"];
        bool shaped = p.is_array() && (p.size() == 2 || p.size() == 3) &&
                      std::all_of(p.begin(), p.end(), [](const json& e) { return e.is_number(); });
        if (!shaped) {
            fail("position", "expected [x, y] or [x, y, z]");
        } else {
            const char* axes[] = {"x", "y", "z"};
            bool ok = true;
            // Stops at the first bad axis, so a position reports one error at most. The negated <=
            // also rejects NaN, which a plain > would let through.
            for (std::size_t i = 0; i < p.size() && ok; ++i)
                if (!(std::fabs(p[i].get<double>()) <= WorldLimits::kExtent)) {
                    fail("position", outside(axes[i], p[i].get<double>(), WorldLimits::kExtent) +
                                         " world units");
                    ok = false;
                }
            Vec3 v;
            if (ok && FromJson(p, v)) o.SetLocalPosition(v);
        }
    }
    if (desc.contains("rotation")) {
        const json& r = desc["rotation"];
        if (!r.is_number())
            fail("rotation", "expected degrees");
        else if (!(std::fabs(r.get<double>()) <= WorldLimits::kMaxRotation))
            fail("rotation", outside("", r.get<double>(), WorldLimits::kMaxRotation) + " degrees");
        else
            o.SetLocalRotation(r.get<float>());
    }
    if (desc.contains("scale")) {
        const json& s = desc["scale"];
        const bool shaped = s.is_number() ||
                            (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number());
        if (!shaped) {
            fail("scale", "expected a number or [sx, sy]");
        } else {
            const double x = s.is_number() ? s.get<double>() : s[0].get<double>();
            const double y = s.is_number() ? x : s[1].get<double>();
            bool ok = true;
            for (auto [axis, v] : {std::pair{"x", x}, std::pair{"y", y}}) {
                if (!ok) break;
                // Zero is refused on either axis, while negative values pass down to -kMaxScale.
                if (v == 0.0) {
                    fail("scale", std::string(axis) + " must not be zero");
                    ok = false;
                } else if (!(std::fabs(v) <= WorldLimits::kMaxScale)) {
                    fail("scale", outside(axis, v, WorldLimits::kMaxScale));
                    ok = false;
                }
            }
            if (ok) o.SetLocalScale({static_cast<float>(x), static_cast<float>(y)});
        }
    }
}

// Binds the collected references. A target is tried as an id first and as a path of names second,
// so an id wins when both would match.
void SceneLoader::Resolve(Ctx& ctx) {
    auto byPath = [&](const std::string& path) -> Object* {
        // Level/Door/Knob looks for roots named Level and asks each for Door/Knob until one has
        // it. Only the roots of this load are searched, so after Instantiate a path starts at the
        // new object.
        std::size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (Object* r : ctx.roots) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            if (Object* f = r->Find(path.substr(slash + 1))) return f;
        }
        return nullptr;
    };
    for (auto& r : ctx.refs) {
        Object* target = nullptr;
        std::string scope = r.scope;
        // Innermost scope first, then each enclosing one, then the scene.
        while (!target) {
            auto it = ctx.byId.find(scope + r.target);
            if (it != ctx.byId.end()) target = it->second;
            if (scope.empty()) break;
            // Drops the last scope part. Starting at size - 2 skips the closing slash: car/door1/
            // becomes car/, then empty. For target knob the lookups are car/door1/knob, car/knob
            // and knob.
            std::size_t cut = scope.rfind('/', scope.size() - 2);
            scope = cut == std::string::npos ? "" : scope.substr(0, cut + 1);
        }
        if (!target) target = byPath(r.target);
        if (!target) {
            ctx.errors.push_back(r.where + ": no object '" + r.target + "'");
            continue;
        }
        bool ok = r.isList ? r.list.bind(r.index, target) : r.slot.bind(target);
        if (!ok)
            ctx.errors.push_back(r.where + ": object '" + r.target + "' has no " +
                                 (r.isList ? r.list.expected : r.slot.expected));
    }
}

// Makes the load all or nothing. Errors from Resolve count like earlier ones, and on failure the
// roots are destroyed and flushed at once, so the result carries messages and no objects. With
// activate false, activation is left to the caller.
LoadResult SceneLoader::Finish(Ctx& ctx, bool activate) {
    // Skipped after earlier errors, since objects that were never built would bring misleading
    // missing-target messages.
    if (ctx.errors.empty()) Resolve(ctx);
    LoadResult res;
    res.errors = std::move(ctx.errors);
    if (!res.ok()) {
        for (Object* r : ctx.roots) ctx.world.Destroy(*r);
        ctx.world.FlushDestroyed();
        return res;
    }
    res.roots = ctx.roots;
    if (activate)
        for (Object* r : ctx.roots) ctx.world.Activate(*r);
    return res;
}

// No return stands between BeginLoading and EndLoading, which keeps the pair balanced. The
// top-level keys name and comment are accepted but not used here.
LoadResult SceneLoader::Build(World& world, const json& doc, const std::string& file,
                              bool activate) {
    Ctx ctx{world, file, {}, {}, {}, {}, 0, {}};
    world.BeginLoading();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.errors.push_back(file + ": field 'objects': a scene needs a list of objects");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
                ctx.errors.push_back(file + ": field '" + it.key() + "': unknown field");
        for (auto& od : doc["objects"]) BuildObject(ctx, od, nullptr, "", "", 0);
    }
    world.EndLoading();
    return Finish(ctx, activate);
}

LoadResult SceneLoader::LoadScene(World& world, const std::string& name, bool activate) {
    std::string err;
    const std::string file = resources_.ScenePath(name, err);
    auto doc = file.empty() ? nullptr : resources_.Document(file, err);
    if (!doc) {
        LoadResult r;
        r.errors.push_back(err);
        return r;
    }
    return Build(world, *doc, file, activate);
}

// Loads one object, optionally under parent, and activates it. A path holding .json is used as
// given; crate becomes resources/crate.json. Null is returned on any error, and an object already
// built has then been destroyed.
Object* SceneLoader::Instantiate(World& world, const std::string& path, Object* parent,
                                 std::vector<std::string>& errors) {
    std::string file =
        path.find(".json") != std::string::npos ? path : "resources/" + path + ".json";
    std::string err;
    auto doc = resources_.Document(file, err);
    if (!doc) {
        errors.push_back(err);
        return nullptr;
    }
    Ctx ctx{world, file, {}, {}, {}, {}, 0, {}};
    world.BeginLoading();
    int level = 0;
    // Counts the parent and its ancestors, so the depth limit applies to the full tree: below a
    // parent with two ancestors, level starts at 3.
    for (const Object* p = parent; p; p = p->parent()) ++level;
    Object* o = BuildObject(ctx, *doc, parent, "", parent ? parent->Path() : "", level);
    world.EndLoading();
    // BuildObject lists only parentless objects as roots. Without this, Finish would neither
    // activate nor destroy an object built under a parent.
    if (o && parent) ctx.roots.push_back(o);
    LoadResult r = Finish(ctx, true);
    errors = r.errors;
    return r.ok() ? o : nullptr;
}

}  // namespace engine
