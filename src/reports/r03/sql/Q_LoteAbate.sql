select t.*
  from (
select l.sequencia
      ,'( '||l.sequencia||' )'||korva_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate)||' - '||korva_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate) propriedade_rural
  from korva_pec.lote_abate l
      ,korva_pec.ordem_compra_gado o
 where l.id_ordem_compra_gado = o.id_ordem_compra_gado
   and o.codigo_empresa = :codigo_empresa
   and l.data = :data_abate
union all
  select 0 sequencia
        ,'< Todos >' 
    from dual           
) t order by 1
