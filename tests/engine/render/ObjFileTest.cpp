// OBJ meshes as the content ships them: corners shared per position, normal and colour,
// faces fanned, and a faulty file named with its line.
#include "engine/render/ObjFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The process id in the directory name keeps test processes that run side by side apart. The
// unnamed stream closes at the end of its statement, so the text is written out before the path is
// returned; a file of the same name is replaced.
fs::path Write(const std::string& name, const std::string& text) {
  fs::path dir = fs::temp_directory_path() / ("vornal-obj-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / name) << text;
  return dir / name;
}

TEST(ObjFileTest, CornersAreSharedPerPositionNormalAndColourAndQuadsAreFanned) {
  // Both files go into one directory, so the bare name after mtllib lies beside the OBJ.
  Write("two.mtl", "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\nd 0.5\n");
  fs::path obj = Write("quad.obj",
                       "# a quad and a triangle\r\nmtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 +0\nvn 0 0 1\n"
                       "usemtl red\nf 1//1 2//1 3//1 4//1\nusemtl blue\nf 1 3/7/1 -1\n");
  std::string error;
  auto mesh = engine::ObjFile::Load(obj, error);
  ASSERT_TRUE(mesh) << error;
  // The quad fans from its first corner into 0 1 2 and 0 2 3, and the triangle takes 4 5 6. Its
  // corner -1 counts back to the last position; texture index 7 has no vt line, which must not
  // fail the load.
  EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
  ASSERT_EQ(mesh->vertices.size(), 7u);  // the blue corners are new vertices
  EXPECT_EQ(mesh->vertices[2].position, glm::vec3(1, 1, 0));
  EXPECT_EQ(mesh->vertices[0].color, engine::PackColor({1, 0, 0, 1}));
  EXPECT_EQ(mesh->vertices[4].color, engine::PackColor({0, 0, 1, 0.5f}));
  EXPECT_EQ(mesh->vertices[5].normal, glm::vec3(0, 0, 1));
  // Edges (1, 1, 0) and (0, 1, 0) from this corner cross to (0, 0, 1).
  EXPECT_EQ(mesh->vertices[4].normal, glm::vec3(0, 0, 1));  // none given: the face's
}

TEST(ObjFileTest, AFaultyFileNamesItsLineAndWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"v 0 0\n", ":1: expected three numbers"},
      {"v 0 0 inf\n", ":1: expected three numbers"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", ":4: bad face corner x"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", ":4: vertex index out of range in 4"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2 3\n", ":4: normal index out of range in 1//1"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", ":3: a face needs three corners"},
      {"v 0 0 0\nusemtl none\n", ":2: unknown material none"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ObjFile::Load(Write("bad.obj", c.text), error)) << c.text;
    // Only the ending is compared, so whatever precedes the line number is left open.
    EXPECT_TRUE(error.ends_with(c.error)) << c.text << " gave " << error;
  }
}

}  // namespace
