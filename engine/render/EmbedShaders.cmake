# Writes every shader file of DIR into OUT as a table of raw strings, read through
# the function FUNCTION that HEADER declares.
file(GLOB files ${DIR}/*.glsl ${DIR}/*.vert ${DIR}/*.frag)
list(SORT files)
get_filename_component(module ${HEADER} DIRECTORY)
set(body "// Made by EmbedShaders.cmake from ${module}/shaders.\n#include \"${HEADER}\"\n\nnamespace engine {\nnamespace {\nstruct Entry { std::string_view name, text; };\nconst Entry entries[] = {\n")
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(READ ${f} text)
  string(APPEND body "  {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
string(APPEND body "};\n}  // namespace\n\nstd::string_view ${FUNCTION}(std::string_view name) {\n  for (const Entry& e : entries)\n    if (e.name == name) return e.text;\n  return {};\n}\n\n}  // namespace engine\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
