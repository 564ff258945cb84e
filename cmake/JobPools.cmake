# A Ninja job pool for the compile steps that need gigabytes each (the SVG reader's grammar
# units), sized from the memory available when the build is configured: one job for every
# 2.6 GB free, at least one. STORMLACE_HEAVY_COMPILE_JOBS sets it by hand. Other generators
# ignore job pools.
if(NOT DEFINED STORMLACE_HEAVY_COMPILE_JOBS)
  cmake_host_system_information(RESULT available_mib QUERY AVAILABLE_PHYSICAL_MEMORY)
  math(EXPR heavy_jobs "${available_mib} / 2600")
  if(heavy_jobs LESS 1)
    set(heavy_jobs 1)
  endif()
  set(STORMLACE_HEAVY_COMPILE_JOBS ${heavy_jobs})
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS stormlace_heavy_compile=${STORMLACE_HEAVY_COMPILE_JOBS})
