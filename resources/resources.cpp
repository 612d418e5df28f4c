// The embedded pictures, image lists and icon are registered by the resource
// object library that qt_add_resources attaches to this target.
namespace resources {
int anchor() { return 0; }
}
