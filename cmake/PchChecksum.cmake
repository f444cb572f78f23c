# ccache hashes a precompiled header's ".sum" file instead of the header itself (CCACHE_PCH_EXTSUM).
# The header is built from system headers only, so what it holds is fixed by the compiler, the flags
# and the Qt version; the header file itself also records the build folder's path, which would make
# every other clone of the repository miss the cache.
function(pacewright_pch_checksum target)
    get_target_property(_headers ${target} PRECOMPILE_HEADERS)
    get_target_property(_defs ${target} COMPILE_DEFINITIONS)
    get_directory_property(_dir_options COMPILE_OPTIONS)
    get_directory_property(_dir_defs COMPILE_DEFINITIONS)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" _config)
    set(_inputs "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_COMPILER}
${CMAKE_BUILD_TYPE} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_config}} ${CMAKE_CXX_STANDARD}
${_dir_options} ${_dir_defs} ${_defs} ${_headers} Qt ${Qt6_VERSION}")
    string(SHA256 _sum "${_inputs}")
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum"
         CONTENT "${_sum}\n")
endfunction()
