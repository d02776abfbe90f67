# Loads a shared library when one of its functions is first called, instead of at start:
# a run that never plays a sound or goes online does not map the library, nor the dozens
# it pulls in (decoders, sound servers, TLS), nor run their start-up code.
#
#   vornal_lazy_library(<imported target> <library as linked, e.g. SDL2_mixer> <variable with its files> <regex>)
#
# Only the functions whose names match the regex get stubs: a library also exports inline
# functions of the headers it uses, which the game's own code must keep.
#
# Every function the library exports gets a stub in a small static library: the first
# call opens the library and looks them all up, every call after jumps straight through.
# The imported target then links the stubs instead of the library; its headers stay.
# Data the library exports cannot be reached this way: a user that needs it links the
# library itself (see vornal_direct_library).
enable_language(ASM)

function(vornal_lazy_library target name libraries pattern)
  set(file "")
  foreach(candidate IN LISTS ${libraries})
    if(candidate MATCHES "lib${name}\\.so")
      set(file "${candidate}")
    endif()
  endforeach()
  if(NOT file)
    find_library(file_${name} NAMES ${name} NO_CACHE)
    set(file "${file_${name}}")
  endif()
  if(NOT file OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR NOT CMAKE_NM OR NOT CMAKE_OBJDUMP)
    return()  # linked as usual
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${headers}")
  set(soname "${CMAKE_MATCH_1}")
  execute_process(COMMAND ${CMAKE_NM} -D --defined-only ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed2)
  if(failed OR failed2 OR NOT soname)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  set(functions "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ T ([^ @]+)")
      set(f "${CMAKE_MATCH_1}")
      if(f MATCHES "${pattern}")
        list(APPEND functions "${f}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES functions)
  if(NOT functions)
    return()
  endif()

  string(MAKE_C_IDENTIFIER "${name}" id)
  set(table "vornal_lazy_${id}")
  set(asm "\t.text\n")
  set(names "")
  set(i 0)
  foreach(f IN LISTS functions)
    math(EXPR offset "${i} * 8")
    string(APPEND asm "\t.globl ${f}\n\t.type ${f},@function\n${f}:\n"
                      "\tmovq ${table}_slots+${offset}(%rip), %r11\n\ttestq %r11, %r11\n\tjz 1f\n\tjmp *%r11\n"
                      "1:\tpushq $${i}\n\tjmp ${table}_first\n\t.size ${f},.-${f}\n")
    string(APPEND names "  \"${f}\",\n")
    math(EXPR i "${i} + 1")
  endforeach()
  # The first call: keep the caller's arguments (integer and vector registers), load,
  # then go on to the function asked for, whose number was pushed.
  string(APPEND asm "
\t.type ${table}_first,@function
${table}_first:
\tpushq %rdi\n\tpushq %rsi\n\tpushq %rdx\n\tpushq %rcx\n\tpushq %r8\n\tpushq %r9\n\tpushq %rax
\tsubq $136, %rsp
\tmovdqu %xmm0, 0(%rsp)\n\tmovdqu %xmm1, 16(%rsp)\n\tmovdqu %xmm2, 32(%rsp)\n\tmovdqu %xmm3, 48(%rsp)
\tmovdqu %xmm4, 64(%rsp)\n\tmovdqu %xmm5, 80(%rsp)\n\tmovdqu %xmm6, 96(%rsp)\n\tmovdqu %xmm7, 112(%rsp)
\tcall ${table}_load@PLT
\tmovdqu 0(%rsp), %xmm0\n\tmovdqu 16(%rsp), %xmm1\n\tmovdqu 32(%rsp), %xmm2\n\tmovdqu 48(%rsp), %xmm3
\tmovdqu 64(%rsp), %xmm4\n\tmovdqu 80(%rsp), %xmm5\n\tmovdqu 96(%rsp), %xmm6\n\tmovdqu 112(%rsp), %xmm7
\taddq $136, %rsp
\tpopq %rax\n\tpopq %r9\n\tpopq %r8\n\tpopq %rcx\n\tpopq %rdx\n\tpopq %rsi\n\tpopq %rdi
\tpopq %r11
\tleaq ${table}_slots(%rip), %r10
\tjmp *(%r10,%r11,8)
\t.size ${table}_first,.-${table}_first
\t.bss\n\t.align 8\n\t.globl ${table}_slots\n\t.hidden ${table}_slots
${table}_slots:\n\t.zero ${offset} + 8
\t.section .note.GNU-stack,\"\",@progbits
")
  set(c "// Made by cmake/LazyLibrary.cmake from ${file}.
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

extern void* ${table}_slots[];
static const char* const names[] = {
${names}};
static pthread_once_t once = PTHREAD_ONCE_INIT;

static void Missing(void) {
  fprintf(stderr, \"${soname}: a function the game calls is missing from this version\\n\");
  abort();
}

static void Load(void) {
  void* library = dlopen(\"${soname}\", RTLD_LAZY | RTLD_GLOBAL);
  if (!library) {
    fprintf(stderr, \"cannot load ${soname}: %s\\n\", dlerror());
    abort();
  }
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
    void* f = dlsym(library, names[i]);
    ${table}_slots[i] = f ? f : (void*)Missing;
  }
}

__attribute__((visibility(\"hidden\"))) void ${table}_load(void) { pthread_once(&once, Load); }
")
  set(dir "${CMAKE_BINARY_DIR}/lazy")
  foreach(kind S c)
    set(out "${dir}/${id}.${kind}")
    set(text "${asm}")
    if(kind STREQUAL "c")
      set(text "${c}")
    endif()
    set(old "")
    if(EXISTS "${out}")
      file(READ "${out}" old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${out}" "${text}")
    endif()
  endforeach()
  add_library(vornal_lazy_${id} STATIC "${dir}/${id}.S" "${dir}/${id}.c")
  set_target_properties(vornal_lazy_${id} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(vornal_lazy_${id} PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
  # The real library stays reachable for users that need its data (vornal_direct_library).
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  set_property(GLOBAL PROPERTY vornal_direct_${id} "${links}")
  list(FILTER links EXCLUDE REGEX "lib${name}\\.so")
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES vornal_lazy_${id} ${links})
endfunction()

# A target that links the library itself, for users of its exported data (test servers).
function(vornal_direct_library target name)
  string(MAKE_C_IDENTIFIER "${name}" id)
  get_property(links GLOBAL PROPERTY vornal_direct_${id})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${links})
endfunction()
